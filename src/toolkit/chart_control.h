#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QBarSet;
class QLabel;
class QValueAxis;
class QBarCategoryAxis;

namespace dacilo {

// A bar chart of several series of points: the series stand side by side over each
// point number. The data is handed over in one update: begin with the number of series
// and points, select a series and set its points, end the update; only then does the
// chart show it. A left double-click and a right press on a bar report its series and
// point, counted from 0; a press that hits no bar reports nothing.
class ChartControl final : public QChartView {
    Q_OBJECT
public:
    enum class Limit { Lowest, Highest };
    enum class Title { ValueAxis, PointAxis, Heading };
    // The number of colours of the fixed series palette.
    static constexpr int PaletteSize = 48;
    static constexpr int MessageCapacity = 255;

    explicit ChartControl(QWidget* parent = nullptr);

    // The data update. Series and points outside those begun are ignored.
    void beginDataUpdate(int series, int points);
    void selectSeries(int series);
    void setPoint(int point, double value);
    void endDataUpdate();

    void setValueAxisLimit(Limit which, double value);
    void setTitle(Title which, const QString& text);
    // The legend text of a series of the data now shown.
    void setSeriesLegend(int series, const QString& text);
    // Shows the text over the chart (at most MessageCapacity characters, a carriage
    // return breaks the line) until it is clicked or the next data update begins; an
    // empty text takes it away.
    void setMessageText(const QString& text);

    // Look: the gaps around the plot, the decimals of the value axis, the background.
    void setGaps(const QMargins& gaps);
    void setDecimals(int decimals);
    void setBackColour(const QColor& colour);

    // The colour of a series: the first PaletteSize series each have their own colour,
    // far apart from each other and from a silver background; later series take hue
    // steps.
    static QColor seriesColour(int series);

    // What the chart shows.
    int seriesCount() const { return int(shown_.size()); }
    int pointCount() const { return shownPoints_; }
    double value(int series, int point) const;
    double valueAxisLimit(Limit which) const;
    QString title(Title which) const;
    QString seriesLegend(int series) const;
    QString messageText() const { return message_; }
    bool isMessageShown() const;
    QLabel* messageLabel() const { return messageLabel_; }
    // The legend under the plot: one cell (swatch and legend text) per series, in the
    // view's coordinates, wrapped into as many rows as the width needs.
    std::vector<QRect> legendCells() const;
    QFont legendFont() const { return legendFont_; }
    // The centre of a bar in the view's coordinates, where a click hits it; for a bar
    // of value 0 the foot of the bar.
    QPoint barCentre(int series, int point) const;

signals:
    void leftDoubleClicked(int series, int point);
    void rightPressed(int series, int point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // Lays out the legend for the current width and makes room for it under the plot.
    void layOutLegend();
    void placeMessage();
    void barHit(QBarSet* set, int point, bool doubleClick);

    std::vector<std::vector<double>> pending_;
    int pendingPoints_ = 0;
    int selected_ = 0;
    std::vector<std::vector<double>> shown_;
    int shownPoints_ = 0;
    std::vector<QBarSet*> sets_;
    QValueAxis* valueAxis_ = nullptr;
    QBarCategoryAxis* pointAxis_ = nullptr;
    double lowest_ = 0;
    double highest_ = 100;
    QMargins gaps_;
    QFont legendFont_;
    std::vector<QRect> legendCells_;
    QString message_;
    QLabel* messageLabel_ = nullptr;
    // The button of the mouse event being delivered to the bars.
    Qt::MouseButton deliveringButton_ = Qt::NoButton;
    bool deliveringDoubleClick_ = false;
};

} // namespace dacilo
