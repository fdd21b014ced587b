#pragma once
// The BMI categories (number and trimmed name) as the session's lookup holds them.

#include <QList>
#include <QPair>
#include <QString>

QList<QPair<int, QString>> BmiCategoryNames();
