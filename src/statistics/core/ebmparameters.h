#pragma once
// What the statistics parameters window decides without a screen: the reseller codes a
// brand may list and the page each unfilled setting of the server's check opens.

#include <QString>
#include <QStringList>

namespace qiro::statistics {

// The main tabs of the parameters window, in their order.
enum class EBmiMainTab
{
    Sales = 0,
    Service = 1,
    Vehicles = 2,
    Rental = 3
};

// A page of the window: its main tab and its sub-tab (-1 where the main tab has none).
struct TBmiPagePlace
{
    EBmiMainTab main = EBmiMainTab::Sales;
    int sub = 0;
};

// The reseller category codes the brand lists; empty for every code. The brand text is
// the main window's, compared in upper case; the system brands text as the start-up data
// gives it.
QStringList BmiResellerCodes(const QString &brandText, const QString &systemBrands);

// The page of a setting name of the server's unfilled list; false for a name the window
// does not know (the tabs then stay as they are).
bool BmiSettingPage(const QString &setting, TBmiPagePlace &place);

} // namespace qiro::statistics
