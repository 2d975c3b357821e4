// velomo-tool's manual page and bash completion against the table of its
// commands and options: each command has its section in the manual page with
// every option, and the completion, run by bash, offers every command, option
// and --format value.

#include "ProcessRun.h"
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

// The text from the line `heading` to the next heading or subheading.
QString section(const QString &page, const QString &heading)
{
    const qsizetype start = page.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(QLatin1String("\n.S"), start + heading.size() + 1);
    return page.mid(start, end < 0 ? -1 : end - start);
}

// Options are written with escaped hyphens in roff.
QString roff(const QString &option)
{
    return QString(option).replace(QLatin1Char('-'), QLatin1String("\\-"));
}

} // namespace

class TestToolDocs : public QObject {
    Q_OBJECT

private:
    QString m_manPage;

private Q_SLOTS:
    void initTestCase()
    {
        m_manPage = sourceText(QStringLiteral("resources/man/velomo-tool.1.in"));
        QVERIFY(!m_manPage.isEmpty());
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

    // The completion as bash runs it, with bash-completion's helpers: the
    // words it offers after "velomo-tool [COMMAND] -", and after --format.
    void completion_data() { rows_data(); }
    void completion()
    {
        QFETCH(ToolCommandRow, row);
        const QString helpers = QStringLiteral("/usr/share/bash-completion/bash_completion");
        if (!QFile::exists(helpers))
            QSKIP("bash-completion is not installed");
        if (row.command.isEmpty()) {
            QStringList commands;
            for (const ToolCommandRow &other : kToolCommands)
                if (!other.command.isEmpty())
                    commands.append(other.command);
            QCOMPARE(complete(helpers, { QString() }), commands);
            QCOMPARE(complete(helpers, { QStringLiteral("--log"), QStringLiteral("tool.log"), QString() }), commands);
            QCOMPARE(complete(helpers, { QStringLiteral("-") }), row.options);
            return;
        }
        QCOMPARE(complete(helpers, { row.command, QStringLiteral("-") }), row.options + kEveryCommandOptions);
        if (!row.formats.isEmpty())
            QCOMPARE(complete(helpers, { row.command, QStringLiteral("--format"), QString() }), row.formats);
    }

private:
    // COMPREPLY for the command line "velomo-tool WORDS..." with the cursor
    // at the end of the last word.
    QStringList complete(const QString &helpers, const QStringList &words) const
    {
        QStringList quoted { QStringLiteral("velomo-tool") };
        for (const QString &word : words)
            quoted.append(QLatin1Char('\'') + word + QLatin1Char('\''));
        const QString script = QStringLiteral("source '%1'\n"
                                              "source '%2'\n"
                                              "COMP_WORDS=(%3)\n"
                                              "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                              "COMP_LINE=\"${COMP_WORDS[*]}\"\n"
                                              "COMP_POINT=${#COMP_LINE}\n"
                                              "_velomo_tool\n"
                                              "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                                   .arg(helpers, QStringLiteral(VELOMO_SOURCE_DIR "/resources/completion/velomo-tool"),
                                        quoted.join(QLatin1Char(' ')));
        const ProcessRun run = runProcess(QStringLiteral("bash"), { QStringLiteral("-c"), script });
        if (run.exitCode != 0)
            qWarning() << run.err;
        return QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

QTEST_GUILESS_MAIN(TestToolDocs)
#include "tst_tool_docs.moc"
