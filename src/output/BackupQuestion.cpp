/*
 * Builds and runs the question about recordings the destination already holds. The box lists at
 * most eight names, and its three buttons are told apart only by role: AcceptRole for Replace all,
 * ActionRole for Skip existing, RejectRole for Cancel. pmAskBackupExisting maps the clicked
 * button's role back to a BackupExisting.
 */
#include "output/BackupQuestion.h"

#include "Utility/pmText.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Names listed in the question; more are summed up by an ellipsis.
constexpr int kNamesShown = 8;

} // namespace

QMessageBox *pmBackupExistingBox(QWidget *parent, const QStringList &names, const QString &destFolder)
{
    auto *box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(pmLoadString(QStringLiteral("IDR_MAINFRAME")));
    box->setText(pmLoadString(QStringLiteral("IDS_BACKUP")));
    // The count is of all names, not of those listed: with 11 names the text says 11, lists eight
    // and ends with an ellipsis.
    QString text = pmLoadString(QStringLiteral("IDS_BACKUP_EXISTING"))
                       .arg(QString::number(names.size()), QDir::toNativeSeparators(destFolder));
    text += QStringLiteral("\n\n") + names.mid(0, kNamesShown).join(QLatin1Char('\n'));
    if (names.size() > kNamesShown)
        text += QStringLiteral("\n…");
    box->setInformativeText(text);
    QPushButton *replace = box->addButton(pmLoadString(QStringLiteral("IDS_REPLACE_ALL")), QMessageBox::AcceptRole);
    box->addButton(pmLoadString(QStringLiteral("IDS_SKIP_EXISTING")), QMessageBox::ActionRole);
    QPushButton *cancel = box->addButton(pmLoadString(QStringLiteral("IDS_CANCEL")), QMessageBox::RejectRole);
    box->setDefaultButton(replace);
    box->setEscapeButton(cancel);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

std::optional<BackupExisting> pmAskBackupExisting(QWidget *parent, const QStringList &names, const QString &destFolder)
{
    QMessageBox *box = pmBackupExistingBox(parent, names, destFolder);
    box->exec();
    // The role is read before the box is deleted; any role but accept or action, including no
    // button at all, counts as Cancel.
    const QMessageBox::ButtonRole role = box->buttonRole(box->clickedButton());
    delete box;
    switch (role) {
    case QMessageBox::AcceptRole:
        return BackupExisting::Replace;
    case QMessageBox::ActionRole:
        return BackupExisting::Skip;
    default:
        return std::nullopt;
    }
}
