/*
 * Finds the first "gps " box inside a top-level "free" box and splits its text into time-coded
 * lines. Each RMC line is grouped with the lines after it up to the next RMC, and the group goes
 * to pmReadEmbeddedNmeaFix with its offset from the first time code. The result is marked
 * recognised as soon as the box exists, even if it is then refused for size.
 */
#include "telemetry/NmeaBoxReader.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/IsoBox.h"
#include "telemetry/EmbeddedNmea.h"

#include <optional>

namespace {

// Text larger than this is not a camera's GPS log; the bound caps the memory.
constexpr qint64 kMaxText = 64 * 1024 * 1024;

} // namespace

EmbeddedTelemetry pmReadNmeaBox(ContainerFile &file)
{
    EmbeddedTelemetry out;
    std::optional<IsoBox> text;
    pmForEachIsoBox(file, 0, file.size(), [&](const IsoBox &box) {
        if (pmIsCode(box.type, "free"))
            text = pmFindIsoBox(file, box.bodyStart, box.end, "gps ");
        return !text;
    });
    if (!text)
        return out;
    out.recognised = true;
    if (text->bodySize() > kMaxText) {
        out.fault = QStringLiteral("the gps text box is too large to be a log");
        return out;
    }
    const QByteArray body = file.readRange(text->bodyStart, text->bodySize());
    // Each line: a time code, then a sentence.
    struct Line {
        qint64 code;
        QByteArray sentence;
    };
    QList<Line> stamped;
    int unstamped = 0;
    for (const QByteArray &raw : body.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype close = line.indexOf(']');
        bool ok = false;
        // Example: "[1500]$GPRMC,..." gives code 1500 and the sentence "$GPRMC,..."; "[]" or a
        // line without a leading bracket gives -1.
        const qint64 code = line.startsWith('[') && close > 1 ? line.mid(1, close - 1).toLongLong(&ok) : -1;
        // Lines without a usable code are skipped, and only those holding a dollar are counted, so
        // NUL padding and blank lines add nothing to the fault.
        if (!ok || code < 0) {
            if (line.contains('$'))
                ++unstamped;
            continue;
        }
        stamped.append({ code, line.mid(close + 1) });
    }
    // A fix: an RMC with the lines up to the next RMC (its GGA altitude).
    for (qsizetype i = 0; i < stamped.size(); ++i) {
        if (!stamped[i].sentence.contains("RMC"))
            continue;
        QByteArray group = stamped[i].sentence + '\n';
        for (qsizetype j = i + 1; j < stamped.size() && !stamped[j].sentence.contains("RMC"); ++j)
            group += stamped[j].sentence + '\n';
        // Offsets count from the first stamped line, whether or not it is an RMC, so codes 1000
        // and 3500 give 2500 for the second; lines before the first RMC join no group.
        pmReadEmbeddedNmeaFix(group, stamped[i].code - stamped[0].code, out);
    }
    if (unstamped > 0)
        out.fault = QStringLiteral("%1 lines of the gps text box have no time code").arg(unstamped);
    return out;
}
