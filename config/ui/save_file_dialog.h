// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's save-file dialog, replaceable so that tests can name a file or cancel. It does
// not ask whether to replace a file: the caller does, for the name it writes.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mibrox {

struct SaveFileRequest {
    QString title;
    QString filters;         // "Description (patterns)" entries separated by ";;"
    QString startPath;       // the file name or folder offered first
    QString selectedFilter;  // the entry of `filters` chosen first; empty: the first
};

struct SaveFileChoice {
    QString path;
    QString filter;  // the entry of `filters` the operator chose
};

// The chosen file, or nullopt when the operator cancelled.
using SaveFileProcedure = std::function<std::optional<SaveFileChoice>(QWidget* parent, const SaveFileRequest& request)>;

// nullptr restores the system dialog.
void SetSaveFileProcedure(SaveFileProcedure procedure);
std::optional<SaveFileChoice> ChooseFileToSave(QWidget* parent, const SaveFileRequest& request);

}  // namespace mibrox
