#pragma once
// Answers the modal windows the code under test opens while a test waits in
// it: every message box is recorded and closed; any other modal window is
// passed, once, to `onModal`.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

class ModalWatcher : public QObject {
public:
    std::function<void(QWidget *)> onModal;
    QStringList messages;

    ModalWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_handled.contains(modal))
            return;
        m_handled << modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages << box->informativeText();
            box->buttons().constFirst()->click();
        } else if (onModal) {
            onModal(modal);
        }
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_handled;
};
