#pragma once
// A small HTTP server on 127.0.0.1 that runs on its own thread, so that a
// caller blocking the test's main thread still gets served. It answers every
// request in one of a few ways and counts what it was asked.

#include <QByteArray>
#include <QColor>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <atomic>

class LocalHttpServer {
public:
    enum class Mode {
        Ok,       // 200 with a short body
        Error500, // 500 with a short body
        Silent,   // accepts and never answers
        Trickle,  // sends its answer's header one byte every 100 ms
        Endless,  // 200 and a body that never ends
        Tiles,    // 200 with a PNG tile for any path
    };

    explicit LocalHttpServer(Mode mode);
    ~LocalHttpServer();

    quint16 port() const { return m_port; }
    QString url(const QString &path = QStringLiteral("/")) const;
    int requestCount() const { return m_requests.load(); }
    QStringList paths() const;

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();
    // The PNG the Tiles mode serves: 256 × 256 in one colour.
    static QByteArray tilePng();
    static QRgb tileColor() { return 0xff2ecc71; }

private:
    friend class LocalHttpWorker;
    void recordRequest(const QString &path);

    Mode m_mode;
    QThread m_thread;
    quint16 m_port = 0;
    std::atomic<int> m_requests { 0 };
    mutable QMutex m_mutex;
    QStringList m_paths;
};
