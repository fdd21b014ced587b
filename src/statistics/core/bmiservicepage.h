#pragma once
// The service department's two pages of the preliminary BMI statistics (mechanic
// workshop, body and paint shop): their rows as page tables, and every cell computed
// from the outputs of the service procedure, the labour rates included (a rate is 0
// when its sold hours are 0).

#include "statistics/core/bmipages.h"

#include <QHash>

namespace qiro::statistics {

struct TBmiServicePage
{
    int titleId = 0;
    QString title;
    QList<TBmiTable> tables;
};

// The mechanic page (rows S1..S25) and the body page (rows R1..R25).
const QList<TBmiServicePage> &BmiServicePages();
QStringList BmiServiceOutputs();
QHash<QString, double> BmiServiceFigures(const QHash<QString, double> &outputs);
// Revenue per sold hour; 0 without sold hours.
double BmiLabourRate(double netto, double soldHours);

} // namespace qiro::statistics
