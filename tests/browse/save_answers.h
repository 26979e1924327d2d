// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers to the save dialog for the tests of saving: each call takes the next file and type,
// and cancels once they are used up; the requests are kept for checking.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "config/ui/save_file_dialog.h"

namespace mibrox::testing {

class SaveAnswers {
public:
    explicit SaveAnswers(std::vector<SaveFileChoice> answers) : answers_(std::move(answers)) {
        SetSaveFileProcedure([this](QWidget*, const SaveFileRequest& request) -> std::optional<SaveFileChoice> {
            asked.push_back(request);
            if (next_ == answers_.size()) return std::nullopt;
            return answers_[next_++];
        });
    }
    SaveAnswers(QString path, QString filter) : SaveAnswers(std::vector{SaveFileChoice{path, filter}}) {}
    ~SaveAnswers() { SetSaveFileProcedure(nullptr); }
    SaveAnswers(const SaveAnswers&) = delete;
    SaveAnswers& operator=(const SaveAnswers&) = delete;

    std::vector<SaveFileRequest> asked;

private:
    std::vector<SaveFileChoice> answers_;
    std::size_t next_ = 0;
};

}  // namespace mibrox::testing
