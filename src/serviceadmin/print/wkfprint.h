#pragma once
// The repair-order print: the sections of the server-defined format that one copy kind
// adds (customer, service, reclamation), the copies by the prefix's copy texts, the
// labour categories, and the print counted on the server only when it was printed or
// saved as PDF.

#include <QString>

#include <memory>

struct TWorkformPrintRequest;
class TDataSet;
class Tfrm_Connecting;

bool do_print_workform(const TWorkformPrintRequest &request);

// The status window of a print: its caption names the copy being composed; hidden when
// released. Nothing is shown without a GUI.
class TWorkformPrintStatus
{
public:
    TWorkformPrintStatus();
    ~TWorkformPrintStatus();
    void show(const QString &text);
    void hide();

private:
    std::unique_ptr<Tfrm_Connecting> m_window;
};

// The document language of a format choice: a language of 0 or one the language source
// does not know becomes the default language.
int WorkformPrintLanguage(int languageId);
