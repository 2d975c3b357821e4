/*
 * Builds the printed page from the host's current moment and paints it with the same routine on
 * screen and on a printer. The constructor takes copies of the frames and the G-sensor picture and
 * builds the telemetry texts; setPrintOptions computes the y-up layout, and paintPage flips each
 * rectangle to Qt's y-down coordinates as it draws. printTo only adds a uniform scale and a
 * horizontal centring.
 */
#include "output/PrintCanvasView.h"

#include "output/OutputHost.h"

#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "telemetry/GpsData.h"

#include <QPainter>
#include <QPrinter>

namespace {

// The size is in page points: printTo scales the painter, so text grows with the page on the
// printer.
constexpr int kFontSize = 12;

void drawLine(QPainter &painter, const QRectF &yUpRect, qreal pageHeight, const QString &text, Qt::Alignment align)
{
    painter.drawText(pmFlipRectF(yUpRect, pageHeight), int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

} // namespace

PrintCanvasView::PrintCanvasView(OutputHost &host, QSize pageSize, QWidget *parent, Clock clock)
    : QWidget(parent)
    , rectViewFrame(pageSize)
    , m_clock(clock ? std::move(clock) : Clock(&QDate::currentDate))
{
    resize(pageSize);
    // copy() takes a deep copy, so the page keeps its own pixels of the chosen moment.
    videoImage = host.getCurrentImage().copy();
    // Without a rear picture of the front's moment the page shows camera 1.
    if (host.has2Videos()) {
        videoImage2 = host.getCurrentImage2().copy();
        if (!videoImage2.isNull())
            nPrintOptions = 3;
    }
    gsensorImage = host.getGSensorBitmap().copy();
    m_texts = pmPrintTexts(host.getCurGpsData(), host.getSpeedUnit(), pmLoadString(QStringLiteral("IDS_UNIT_DEGREE")));
    // No redraw: the widget is not shown yet, and this only computes the layout for the starting
    // option.
    setPrintOptions(nPrintOptions, false);
}

void PrintCanvasView::setPrintOptions(int option, bool redraw)
{
    nPrintOptions = short(option);
    m_layout = pmPrintLayout(rectViewFrame, option, videoImage.size(), videoImage2.size());
    pmFitPrintTextLines(m_layout, pmTextLineHeight(pmFont(kFontSize)));
    if (redraw)
        update();
}

void PrintCanvasView::paintPage(QPainter &painter) const
{
    const qreal H = rectViewFrame.height();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(rectViewFrame)), Qt::white);

    // Frames fill their rectangles; a missing frame draws nothing.
    const QImage &first = nPrintOptions == 2 ? videoImage2 : videoImage;
    // Option 2 puts the rear frame in the single frame rectangle; options 0, 1 and 3 put the front
    // frame there.
    if (!first.isNull())
        painter.drawImage(pmFlipRectF(m_layout.rectVideo, H), first);
    if (nPrintOptions == 3 && !videoImage2.isNull())
        painter.drawImage(pmFlipRectF(m_layout.rectVideo2, H), videoImage2);
    if (!gsensorImage.isNull())
        painter.drawImage(pmFlipRectF(m_layout.rectGSensor, H), gsensorImage);

    painter.setFont(pmFont(kFontSize));
    painter.setPen(Qt::black);
    const struct {
        const char *label;
        const QRectF &rect;
        const QString &value;
    } lines[] = {
        { "IDS_DIRECTION", m_layout.rectDirection, m_texts.direction },
        { "IDS_LONGITUDE", m_layout.rectLongitude, m_texts.longitude },
        { "IDS_LATITUDE", m_layout.rectLatitude, m_texts.latitude },
        { "IDS_ALTITUDE", m_layout.rectAltitude, m_texts.altitude },
        { "IDS_SPEED", m_layout.rectSpeed, m_texts.speed },
    };
    for (const auto &line : lines) {
        // Each title is left-aligned across the whole band, and its value is left-aligned in the
        // band's right half.
        drawLine(painter, line.rect, H, pmPrintTitle(pmLoadString(QString::fromLatin1(line.label))), Qt::AlignLeft);
        drawLine(painter, xMakeHalfRect(line.rect), H, line.value, Qt::AlignLeft);
    }
    drawLine(painter, m_layout.rectDate, H, pmPrintDateLine(pmLoadString(QStringLiteral("IDS_PRINT_DATE")), m_clock()),
             Qt::AlignRight);
    painter.restore();
}

bool PrintCanvasView::printTo(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's top-left corner.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    // The smaller ratio keeps the whole page inside the printable area. Example: a 5000 × 6000
    // area and a 440 × 622 page give min(11.36, 9.65) = 9.65. The page is then about 4244 wide,
    // and (5000 − 4244) / 2 ≈ 378 centres it, with its top at the area's top.
    const qreal scale = qMin(area.width() / rectViewFrame.width(), area.height() / rectViewFrame.height());
    painter.translate((area.width() - rectViewFrame.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    paintPage(painter);
    return painter.end();
}

void PrintCanvasView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPage(painter);
}
