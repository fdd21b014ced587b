#pragma once
// The body-shop statistics and the SUG report: a period's figures from the server
// written into the dealer's template workbook, which is saved in place.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QLabel;
class QGroupBox;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZFilenameEdit;
class TZOVSpreadSheet;

class TServiceTemplateReportForm : public TZForm
{
    Q_OBJECT
public:
    TZFilenameEdit *e_filename = nullptr;
    QGroupBox *grpbDate = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    TZButton *ZButton14 = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QLabel *lb_site = nullptr;
    TZButton *b_start = nullptr, *kilepbtn = nullptr;

    // The export of the "&XLS file" button; false when it stopped or failed.
    bool doexport();

    // Whether a spreadsheet package can save the template's format (the workbook file
    // package for XLSX files, LibreOffice otherwise); replaceable in tests.
    static std::function<bool(const QString &fileName, bool &fileBased)> &TemplatePackageHook();

protected:
    TServiceTemplateReportForm(QWidget *owner, const char *name, int captionId, const QString &caption,
                               const QString &profileKey);
    void showEvent(QShowEvent *event) override;
    // The procedure's name, its inputs beyond the period and site, and what it writes
    // into the open workbook.
    virtual QString procedureName() const = 0;
    virtual QString siteParam() const = 0;
    virtual void addInputs(QList<QPair<QString, QVariant>> &) const {}
    // The outputs to read, given the open workbook.
    virtual QStringList outputs(TZOVSpreadSheet &sheet) = 0;
    virtual void write(TZOVSpreadSheet &sheet, const QVariantMap &values) = 0;

    QString m_profileKey;

private:
    void b_startClick();
    bool m_shownOnce = false;
};

class Tfab_report_frm : public TServiceTemplateReportForm
{
    Q_OBJECT
public:
    explicit Tfab_report_frm(QWidget *owner = nullptr);
    TZDBLookupComboBox *dbc_brand = nullptr;
    QLabel *l_brand = nullptr;

protected:
    QString procedureName() const override { return QStringLiteral("FAB_REPORT"); }
    QString siteParam() const override { return QStringLiteral("psite"); }
    void addInputs(QList<QPair<QString, QVariant>> &inputs) const override;
    QStringList outputs(TZOVSpreadSheet &sheet) override;
    void write(TZOVSpreadSheet &sheet, const QVariantMap &values) override;
};

class Tsug_report_frm : public TServiceTemplateReportForm
{
    Q_OBJECT
public:
    explicit Tsug_report_frm(QWidget *owner = nullptr);

protected:
    QString procedureName() const override;
    QString siteParam() const override { return QStringLiteral("psite_id"); }
    QStringList outputs(TZOVSpreadSheet &sheet) override;
    void write(TZOVSpreadSheet &sheet, const QVariantMap &values) override;
};

// The windows from the main menu (modal).
void ShowBodyShopReport(QWidget *owner = nullptr);
void ShowSugReport(QWidget *owner = nullptr);
