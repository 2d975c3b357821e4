#pragma once
// The question a backup asks once per batch when the destination already
// holds some of the chosen recordings: Replace all, Skip existing or Cancel.

#include "output/BackupCopier.h"

#include <QStringList>

#include <optional>

class QMessageBox;
class QWidget;

// The question box, not shown yet: Replace all is its first button, Cancel
// its escape button.
QMessageBox *pmBackupExistingBox(QWidget *parent, const QStringList &names, const QString &destFolder);

// Shows the box modally; none when the user cancels.
std::optional<BackupExisting> pmAskBackupExisting(QWidget *parent, const QStringList &names, const QString &destFolder);
