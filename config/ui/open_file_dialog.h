// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's open-file dialog as the line steps use it (one file) and as the lists open logs
// (one or more files), replaceable so that tests can pick files or cancel.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace mibrox {

struct OpenFileRequest {
    QString title;
    QString filter;     // one "Description (patterns)" entry
    QString startPath;  // the file or folder to start from
};

// The chosen file's full path, or nullopt when the operator cancelled.
using OpenFileProcedure = std::function<std::optional<QString>(QWidget* parent, const OpenFileRequest& request)>;

// nullptr restores the system dialog.
void SetOpenFileProcedure(OpenFileProcedure procedure);
std::optional<QString> ChooseFileToOpen(QWidget* parent, const OpenFileRequest& request);

// The chosen files' full paths, in the order chosen; empty when the operator cancelled.
using OpenFilesProcedure = std::function<QStringList(QWidget* parent, const OpenFileRequest& request)>;

// nullptr restores the system dialog.
void SetOpenFilesProcedure(OpenFilesProcedure procedure);
QStringList ChooseFilesToOpen(QWidget* parent, const OpenFileRequest& request);

}  // namespace mibrox
