#pragma once
// The repair order's calls of the manufacturer's labour-times program: the ASSYST
// service plan for the vehicle. The program is a Windows program run through the
// configured launcher; its arguments never pass through a shell.

#include <QString>

class QWidget;

bool StartAssyst(QWidget *owner, const QString &vin, const QString &payer, const QString &workOrderNumber,
                 const QString &km, const QString &adviser);
