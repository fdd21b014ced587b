#pragma once
// "Jármű analitika": the plan, fact and difference per element of an analytics schema
// for one or more vehicle deals. Each run writes a head with its vehicles on the server,
// has the server generate the sums for the schema and reads them back as a tree; the
// child elements of the selected element show as plan and fact items. Docked in the
// deal card's profit analytics page, or modal for a list of vehicles.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTreeWidget;
class TZButton;
class TZComboEdit;
class TZMemo;
class TZcxTreeList;

class TfrmVhcAnalytics : public TZForm
{
    Q_OBJECT
public:
    // With a parent panel the window docks into it (whole panel, no border) and shows.
    TfrmVhcAnalytics(QWidget *owner, QWidget *parentPanel, int vehicleType, bool standalone);

    QWidget *pnlHeader = nullptr;
    QLabel *lbSchema = nullptr, *lbPRICE_CURRENCY = nullptr;
    TZComboEdit *cmbeSchema = nullptr;
    QCheckBox *cbSTANDARD = nullptr, *cbIncludeRegTax = nullptr, *cbIncludeServiceDocuments = nullptr,
              *cbShowItems = nullptr, *cbShowHelp = nullptr;
    TZButton *btnSchemaElements = nullptr, *btnClose = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *btnExportItems = nullptr, *BtnClaim = nullptr;
    TZcxTreeList *tl = nullptr;
    QTreeWidget *tvPlan = nullptr, *tvFact = nullptr;
    QGroupBox *gbPlan = nullptr, *gbFact = nullptr, *gbHelpPlan = nullptr, *gbHelpFact = nullptr;
    TZMemo *ebHelpPlan = nullptr, *ebHelpFact = nullptr;
    QLabel *lbTotals = nullptr;

    // Runs the analytics for the basic data ids; the caption says what was analysed.
    void RunAnalytics(const QStringList &vehicles, const QString &caption);
    // Puts a schema into the schema edit ("Rendszer séma" follows it).
    void SetSchema(int schemaId, const QString &name);
    int SchemaId() const;
    int HeadId() const { return m_headId; }
    QVariantMap CurrentElement() const;
    static bool IsSystemSchema(int schemaId);

    void tlSelectionChanged();
    void cmbeSchemaButtonClick();
    void miHelpClick();
    // The claims of the first vehicle's deal, then a new run.
    void BtnClaimClick();
    // The per-vehicle plan and fact of every element into a spreadsheet, opened afterwards.
    void btnExportItemsClick();
    // The vehicles of the export heads with one plan and one fact sum per element; the
    // head ids are bound as :pHEAD0.., the element ids as :pELEM0...
    static QString VehicleExportSql(int heads, const QList<int> &elements);

private:
    void printOrExport(bool print);
    void loadTree();
    void applyLayout();
    bool schemaFromSetting();

    int m_vehicleType;
    bool m_standalone;
    QStringList m_vehicles;
    QString m_caption;
    int m_headId = 0;
    QList<QVariantMap> m_elements;
};

// The setting that names the vehicle type's schema.
QString VhcAnalyticsSchemaSetting(int vehicleType);
void ShowVhcAnalytics(QWidget *owner, int vehicleType, const QStringList &vehicles, const QString &caption);
