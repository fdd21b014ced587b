#pragma once
// "Hlásenie garančného prípadu": one repair of an importer warranty claim as the importer
// gives it for print: the visit and repair header, the labour, part and expense lines with
// the importer's totals, the DAWA-scaled totals where DAWA applies, and the repair's total.

#include "documents/report/bandreport.h"

#include <QObject>

#include <memory>

class TIMP_GWE_Print_WKF_frm : public QObject
{
    Q_OBJECT
public:
    explicit TIMP_GWE_Print_WKF_frm(QObject *owner = nullptr);
    ~TIMP_GWE_Print_WKF_frm() override;

    // Loads the repair's print data and lays out the bands.
    void Prepare(int visitId, int repairDetailId);
    std::unique_ptr<qiro::report::TZBandReport> report;
};

void PrintGweClaim(int visitId, int repairDetailId);
