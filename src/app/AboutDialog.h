#pragma once
// The about box: the application's logo, its version and copyright, and an
// OK button that closes it. Laid out by the Designer form AboutDialog.ui.

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // "IDS_VERSION_COPYRIGHT" with `version` in place of its placeholder.
    static QString versionText(const QString &version);

    QPushButton *okButton() const;
    QLabel *imageView() const;
    QLabel *tfVersionInfo() const;

private:
    std::unique_ptr<Ui::AboutDialog> ui;
};
