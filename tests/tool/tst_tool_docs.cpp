// velomo-tool's manual page and bash completion against the table of its
// commands and options: each command has its section in the manual page with
// every option, and the completion offers every command, option and --format
// value.

#include "ToolOptionTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString sourceText(const QString &relative)
{
    QFile file(QStringLiteral(VELOMO_SOURCE_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text from the line `heading` to the next heading of the same level.
QString section(const QString &page, const QString &heading)
{
    const qsizetype start = page.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const QString level = heading.left(3);
    const qsizetype end = page.indexOf(QLatin1Char('\n') + level, start + heading.size() + 1);
    return page.mid(start, end < 0 ? -1 : end - start);
}

// Options are written with escaped hyphens in roff.
QString roff(const QString &option)
{
    return QString(option).replace(QLatin1Char('-'), QLatin1String("\\-"));
}

QStringList words(const QString &list)
{
    return list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestToolDocs : public QObject {
    Q_OBJECT

private:
    QString m_manPage;
    QString m_completion;

private Q_SLOTS:
    void initTestCase()
    {
        m_manPage = sourceText(QStringLiteral("resources/man/velomo-tool.1.in"));
        m_completion = sourceText(QStringLiteral("resources/completion/velomo-tool"));
        QVERIFY(!m_manPage.isEmpty());
        QVERIFY(!m_completion.isEmpty());
    }

    void rows_data()
    {
        QTest::addColumn<ToolCommandRow>("row");
        for (const ToolCommandRow &row : kToolCommands)
            QTest::newRow(row.command.isEmpty() ? "velomo-tool" : qPrintable(row.command)) << row;
    }

    void manPage_data() { rows_data(); }
    void manPage()
    {
        QFETCH(ToolCommandRow, row);
        const QString options =
            section(m_manPage, QStringLiteral(".SS ") + (row.command.isEmpty() ? "Every command" : row.command));
        QVERIFY2(!options.isEmpty(), qPrintable(row.command));
        for (const QString &option : row.options)
            QVERIFY2(options.contains(roff(option)), qPrintable(option));
        for (const QString &format : row.formats)
            QVERIFY2(options.contains(QRegularExpression(QStringLiteral("\\.BR? %1\\b").arg(format))),
                     qPrintable(format));
        if (!row.command.isEmpty())
            QVERIFY(
                section(m_manPage, QStringLiteral(".SH COMMANDS")).contains(QStringLiteral(".BI \"") + row.command));
        QVERIFY(section(m_manPage, QStringLiteral(".SH EXAMPLES")).contains(row.command));
    }

    void completion_data() { rows_data(); }
    void completion()
    {
        QFETCH(ToolCommandRow, row);
        if (row.command.isEmpty()) {
            const QRegularExpressionMatch commands =
                QRegularExpression(QStringLiteral("local commands=\"([^\"]*)\"")).match(m_completion);
            QVERIFY(commands.hasMatch());
            QStringList expected;
            for (const ToolCommandRow &other : kToolCommands)
                if (!other.command.isEmpty())
                    expected.append(other.command);
            QCOMPARE(words(commands.captured(1)), expected);
            const QRegularExpressionMatch global =
                QRegularExpression(QStringLiteral("compgen -W \"(--[^\"]*)\"")).match(m_completion);
            QVERIFY(global.hasMatch());
            QCOMPARE(words(global.captured(1)), row.options);
            return;
        }
        const QRegularExpressionMatch options =
            QRegularExpression(QStringLiteral("\\n\\s+%1\\) options=\"([^\"]*)\"").arg(row.command))
                .match(m_completion);
        QVERIFY2(options.hasMatch(), qPrintable(row.command));
        QCOMPARE(words(options.captured(1)), row.options + kEveryCommandOptions);
        if (!row.formats.isEmpty()) {
            const QRegularExpressionMatch formats =
                QRegularExpression(
                    QStringLiteral("\\n\\s+%1\\) COMPREPLY=\\(\\$\\(compgen -W \"([^\"]*)\"").arg(row.command))
                    .match(m_completion);
            QVERIFY2(formats.hasMatch(), qPrintable(row.command));
            QCOMPARE(words(formats.captured(1)), row.formats);
        }
    }
};

QTEST_GUILESS_MAIN(TestToolDocs)
#include "tst_tool_docs.moc"
