/*
 * Runs a small HTTP server for tests on its own thread: the constructor starts a QThread, moves a
 * worker onto it and blocks until the worker listens on a loopback port picked by the system. The
 * worker buffers each connection's bytes until a blank line ends the headers, records the request
 * path under the mutex, then answers according to the mode fixed at construction: a small page, a
 * 500 error, nothing, the page one byte at a time, an unending body, or a PNG tile. Destruction
 * stops the thread, whose finished signal deletes the worker.
 */
#include "LocalHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class LocalHttpWorker : public QObject {
public:
    LocalHttpWorker(LocalHttpServer *owner)
        : m_owner(owner)
    {
    }

    quint16 listen()
    {
        m_server = new QTcpServer(this);
        // Port 0 lets the system choose a free port, which serverPort() then reports back.
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so all of them are
            // drained.
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
        return m_server->serverPort();
    }

private:
    void serve(QTcpSocket *socket)
    {
        // The socket deletes itself once the peer disconnects, along with the timers parented to
        // it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Owned by the connection: freed with it, whichever of the socket
        // and this worker goes first.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            // Nothing is recorded or answered until the blank line that ends the headers has
            // arrived, possibly over several readyRead calls.
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // The path is the second space-separated field of the request line: "GET /tile/1.png
            // HTTP/1.1" records "/tile/1.png"; a line with no space records an empty string.
            const QList<QByteArray> first = request->left(request->indexOf("\r\n")).split(' ');
            // Drops the handled headers so bytes that follow them stay in the buffer.
            request->remove(0, end + 4);
            m_owner->recordRequest(first.size() > 1 ? QString::fromLatin1(first[1]) : QString());
            answer(socket);
        });
    }

    void answer(QTcpSocket *socket)
    {
        switch (m_owner->m_mode) {
        case LocalHttpServer::Mode::Ok:
            // Content-Length 13 is the byte length of "<html></html>".
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n<html></html>");
            break;
        case LocalHttpServer::Mode::Error500:
            socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!");
            break;
        case LocalHttpServer::Mode::Silent:
            break;
        case LocalHttpServer::Mode::Trickle: {
            const QByteArray reply =
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n<html></html>";
            // Parented to the socket, the timer is freed with it. One byte goes out every 100 ms,
            // so the whole reply takes its length times 100 ms; after the last byte the timer
            // stops.
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, sent, reply] {
                if (*sent >= reply.size()) {
                    timer->stop();
                    return;
                }
                socket->write(reply.mid((*sent)++, 1));
            });
            timer->start(100);
            break;
        }
        case LocalHttpServer::Mode::Endless: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] {
                // Writes 16384 bytes every 5 ms, but only while less than 1 MiB is still unsent,
                // so the buffer stays bounded when the client reads slowly.
                if (socket->bytesToWrite() < (1 << 20))
                    socket->write(QByteArray(16384, 'x'));
            });
            timer->start(5);
            break;
        }
        case LocalHttpServer::Mode::Tiles: {
            // Encoded once, on the first Tiles request, and reused for every later one.
            static const QByteArray png = LocalHttpServer::tilePng();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nAccess-Control-Allow-Origin: *\r\n"
                          "Content-Length: "
                          + QByteArray::number(png.size()) + "\r\n\r\n");
            socket->write(png);
            break;
        }
        }
    }

    LocalHttpServer *m_owner;
    QTcpServer *m_server = nullptr;
};

LocalHttpServer::LocalHttpServer(Mode mode)
    : m_mode(mode)
{
    m_thread.start();
    auto *worker = new LocalHttpWorker(this);
    worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    // BlockingQueuedConnection runs listen() on the worker thread and waits for it, so m_port is
    // set before the constructor returns.
    QMetaObject::invokeMethod(
        worker, [this, worker] { m_port = worker->listen(); }, Qt::BlockingQueuedConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    // wait() holds the destructor until the thread has finished, and with it the worker's
    // deletion.
    m_thread.quit();
    m_thread.wait();
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QStringList LocalHttpServer::paths() const
{
    // Returns a copy taken under the lock, because the worker thread appends to the list.
    QMutexLocker lock(&m_mutex);
    return m_paths;
}

void LocalHttpServer::recordRequest(const QString &path)
{
    {
        QMutexLocker lock(&m_mutex);
        m_paths.append(path);
    }
    ++m_requests;
}

// Binds a port the system reports free, then closes it, and returns that now unused port number.
quint16 LocalHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QByteArray LocalHttpServer::tilePng()
{
    // A 256 by 256 tile filled with tileColor(), saved as PNG into an in-memory buffer.
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(tileColor());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}
