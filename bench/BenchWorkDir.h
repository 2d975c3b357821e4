#pragma once
// The folder a benchmark writes its inputs into: $VELOMO_BENCH_DIR when set
// (bench/run points it at a folder on disk), otherwise a temporary folder
// removed when the benchmark ends.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class BenchWorkDir {
public:
    BenchWorkDir()
        : m_path(qEnvironmentVariable("VELOMO_BENCH_DIR"))
    {
        if (m_path.isEmpty()) {
            m_temporary = std::make_unique<QTemporaryDir>();
            m_path = m_temporary->path();
        }
    }

    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + '/' + name; }

private:
    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_path;
};
