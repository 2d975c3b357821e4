#pragma once
// The selection dialog of a backup: the playlist's recordings by file name,
// several rows selectable. Closing it in any way reports the result through
// UploadVideoChangedNotification: type 2 with the chosen rows for OK, type 0
// otherwise.

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class BackupDlg : public QDialog {
    Q_OBJECT
public:
    // `files`: the playlist's paths; a row number is a playlist index.
    explicit BackupDlg(const QStringList &files, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void okButtonAction();
    void cancelButtonAction();
    // Closes the dialog, then posts the result.
    void postNotification(int type, const QList<int> &selectedRows);

    QListWidget *tableView() const { return mTableView; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList mBackupFilelist;
    QString m_strBackupTitle;
    QListWidget *mTableView = nullptr;
    QLabel *SelFileTitleLab = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_bPosted = false;
};
