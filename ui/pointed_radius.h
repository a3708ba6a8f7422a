#pragma once
// The view radius the pointer points at over a chart whose horizontal axis is the view radius
// (the lens curves): reported as the pointer moves over the chart's plot.

#include <QObject>
#include <initializer_list>
#include <vector>

class QChartView;

class PointedRadius : public QObject {
    Q_OBJECT
public:
    // Watches the pointer over each of the charts; they must outlive this object.
    PointedRadius(std::initializer_list<QChartView*> charts, QObject* parent);

signals:
    // A whole view radius, 1 .. 425.
    void pointedAt(int radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QChartView*> charts_;
};
