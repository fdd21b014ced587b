#pragma once
// What the host program hands the price-list plug-in: its session, its translator of
// master-data names, the window the plug-in was opened from and the default tax and KSH
// codes of its vehicle tax settings. -1 in a code means the host gave none.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class TZApplicationSession;

namespace nuxo {

class TCRLangCommObject;

// (field name, record ID, language number, text, two further arguments given as 0 and none).
using TNameTranslator = std::function<void(const QString &, int, int, QString &, int, void *)>;

struct TPluginShared
{
    TZApplicationSession *Session = nullptr;
    QPointer<QWidget> HostWindow;
    // [vehicle kind][0 the VAT code, 1 the VAT code of the registration tax]
    int DefaultTaxIds[2][2] = {{-1, -1}, {-1, -1}};
    // Per vehicle kind.
    int DefaultKshIds[2] = {-1, -1};
    // The make chosen in the host's main window; -1 for none.
    int ActiveBrandId = -1;
    // 0 standalone, 1 opened inside the client.
    int RunningAsModule = 0;
    // Set from the debug options: the compare and generate steps stay where they are.
    bool DebugMode = false;
    // The plug-in's open main window; none while it is closed.
    QPointer<QWidget> MainWindow;
};

TPluginShared &PluginShared();
// The language object of the program's run.
TCRLangCommObject &LangComm();
void SetNameTranslator(TNameTranslator translator);
// The translated name; empty until the host installs its translator.
QString TranslateName(const QString &field, int recordId, int language);
// Back to the state at program start: no session, window or translator, all codes -1.
void ResetPluginShared();

} // namespace nuxo
