#pragma once
// The customer account list ("Folyószámla lista", `Tfrmfolylistuj`): the rows the account
// window shows, grouped by currency (with "Adatok devizában") and partner, with the
// customer and supplier sides, their totals and the connector lines that tie each
// document to its settlement rows.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class TujfolyszForm;

namespace qiro::report {
class TZBandReport;
}

class Tfrmfolylistuj
{
public:
    Tfrmfolylistuj();
    ~Tfrmfolylistuj();

    // The copy of the window's rows (column names in upper case), in print order.
    QList<QVariantMap> q_tetelsor1;
    std::unique_ptr<qiro::report::TZBandReport> report;

    // Copies the rows and builds the report; false when the window has no rows.
    bool Build(TujfolyszForm &window, bool withLines);
};

// The window's "Lista": asks whether the lines print, builds and prints.
void PrintAccountList(TujfolyszForm &window);
