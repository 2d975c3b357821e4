#pragma once
// The printed page: the frame (one camera or both), the G-sensor picture,
// five telemetry lines and the date of printing. One routine paints it on
// screen and on the printer, in page points scaled uniformly to the device,
// so fonts are sized in page units too.
//
// The frames, the G-sensor picture, the telemetry sample and the speed unit
// are taken when the view is created: the page prints the moment the user
// chose.

#include "output/PrintLayout.h"
#include "output/PrintTexts.h"

#include <QDate>
#include <QImage>
#include <QWidget>

#include <functional>

class OutputHost;
class QPainter;
class QPrinter;

class PrintCanvasView : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDate()>;

    // A page view of `pageSize` points.
    PrintCanvasView(OutputHost &host, QSize pageSize, QWidget *parent = nullptr, Clock clock = {});

    // Lays the page out for option 0..3; redraws when asked.
    void setPrintOptions(int option, bool redraw);
    int printOptions() const { return nPrintOptions; }
    const PrintLayout &layout() const { return m_layout; }
    const PrintTexts &texts() const { return m_texts; }

    // Paints the page with `painter` set to page points, y down.
    void paintPage(QPainter &painter) const;
    // Paints the page on the printer, scaled uniformly into its printable
    // area, at its top, centred across. False when the printer will not
    // start.
    bool printTo(QPrinter &printer) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize rectViewFrame;
    short nPrintOptions = 0;
    QImage videoImage;
    QImage videoImage2;
    QImage gsensorImage;
    PrintTexts m_texts;
    Clock m_clock;
    PrintLayout m_layout;
};
