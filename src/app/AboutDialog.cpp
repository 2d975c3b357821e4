#include "app/AboutDialog.h"

#include "ui_AboutDialog.h"

#include "Utility/pmDraw.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    setWindowTitle(pmLoadString(QStringLiteral("IDS_ABOUT")));
    ui->okButton->setText(pmLoadString(QStringLiteral("IDS_OK")));
    ui->imageView->setPixmap(QPixmap::fromImage(pmLoadAppImage(QStringLiteral("icon_logo.png"))));
    ui->tfVersionInfo->setText(versionText(pmGetAppVersion()));
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Sized first, so the frame being centred already has its final size.
    adjustSize();
    // Centred over the main window, or on the screen without one.
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    // Centres over the parent's top-level window frame, otherwise over the primary screen's
    // available area; with neither, the dialog keeps its position.
    const QRect area = over ? over->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    if (area.isValid()) {
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::versionText(const QString &version)
{
    // A plain substitution: the table text is never used as a format.
    QString text = pmLoadString(QStringLiteral("IDS_VERSION_COPYRIGHT"));
    // Every occurrence of "%1" is replaced, and a text without one comes back unchanged, which is
    // also the identifier when the table lacks the entry.
    return text.replace(QLatin1String("%1"), version);
}

QPushButton *AboutDialog::okButton() const
{
    return ui->okButton;
}

QLabel *AboutDialog::imageView() const
{
    return ui->imageView;
}

QLabel *AboutDialog::tfVersionInfo() const
{
    return ui->tfVersionInfo;
}
