#pragma once
// The plug-in's one contact with the spreadsheet program: one office application and at most
// one workbook of it, opened by path (or shared when another object of the program has it
// open already), made from a template, its macros run, saved, shown, and let go again without
// closing what someone else opened. Every operation but Connect first checks that the office
// still answers, so that a lost office gives one clear ExcelError instead of a chain of
// failed calls.
//
// The office is the office library's spreadsheet package (LibreOffice over UNO); a running
// office of another program cannot be attached to, so "a workbook already open" means one an
// object of this program holds.

#include "plugins/pricelist/ade/adeclass.h"

#include "base/exception.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TOVAbstractOffice;

namespace nuxo {

QIRO_DECLARE_EXCEPTION(ExcelError, Exception)

// A framework object, so that a log entry can carry the workbook its error was found in.
class TExcelObj : public ade::TADRoot
{
    ADE_CLASS(TExcelObj)
public:
    using TOfficeFactory = std::function<std::unique_ptr<TOVAbstractOffice>()>;
    // Macros named without their library and module live here.
    static constexpr const char *kMacroModule = "Standard.Module1.";

    TExcelObj();
    ~TExcelObj() override;
    TExcelObj(const TExcelObj &) = delete;
    TExcelObj &operator=(const TExcelObj &) = delete;

    void Connect(bool show);
    void Disconnect();
    void OpenWorkbook(const QString &path);
    void NewWorkbook(const QString &templateFile);
    void CloseWorkbook(bool save);
    void SaveWorkbook(const QString &path);
    // Runs a macro of the current workbook with two arguments and answers its value.
    QVariant RunMacro(const QString &name, const QVariant &arg1, const QVariant &arg2);
    void ShowExcel();
    bool IsSaved();
    // Who holds the workbook for writing: the office layer keeps no write reservation of a
    // workbook file, so the document's own record of who saved it last stands in for it.
    QString LastModifier();
    static constexpr int kLastModifierProperty = 6;
    // True when CheckConnection does not raise.
    bool IsAlive();
    void CheckConnection();

    bool Connected() const { return m_connected; }
    bool WorkbookOpen() const { return m_workbookOpen; }
    const QString &FileName() const { return m_fileName; }
    bool CreatedExcel() const { return m_createdExcel; }
    bool OwnsWorkbook() const { return m_ownsWorkbook; }
    TOVAbstractOffice *Office() const { return m_app.get(); }

    // The office objects this class makes; the office library's spreadsheet by default.
    static TOfficeFactory &OfficeFactory();
    // The message every failure carries: the text, the cause's class and its message.
    [[noreturn]] static void RaiseExcelError(const std::exception *cause, const QString &text);

private:
    template <class F> void Guard(const QString &text, F f);

    std::shared_ptr<TOVAbstractOffice> m_app;
    // The office object whose document is the current workbook: m_app, or another object's
    // when the workbook was open there already.
    std::shared_ptr<TOVAbstractOffice> m_workbook;
    bool m_connected = false;
    bool m_workbookOpen = false;
    QString m_fileName;
    bool m_createdExcel = false;
    bool m_ownsWorkbook = false;
};

} // namespace nuxo
