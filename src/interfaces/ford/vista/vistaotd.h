#pragma once
// "VISTA lekérdezés": the Ford VISTA order-to-delivery records of new vehicles. A search
// page with its filters and result, and a details page with the record's fields, its
// build details and, where the server offers the VISTA interface, the live order data.
// From the details the record's data go onto the new-vehicle card that opened the window.

#include "controls/zform.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QVariant>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZRpcClientDBQuery;
struct TVistaQuery;

// One VISTA value for a card field: its text as shown and, for a date, the day.
struct TVistaCardValue
{
    const char *cardField;
    QString text;
    QDate day;
    bool isDate = false;
    bool lockedByStatus = false; // condition A: an editable field, or a deal below status 6
    int questionId = 0;
    const char *question = nullptr;
};

// Copies the values onto the card's editors found by name: an empty field takes the value,
// a different one only after a Yes; a field the rule leaves alone is skipped.
void CopyVistaValuesToCard(QWidget *card, int customerStatus, const QList<TVistaCardValue> &values);

class TfrmNcarVistaOTD : public TZForm
{
    Q_OBJECT
public:
    // With a host the window sits borderless in it and drives its search from the card.
    TfrmNcarVistaOTD(QWidget *owner, QWidget *host = nullptr);
    ~TfrmNcarVistaOTD() override;

    void Preset(const QString &vin, const QString &orbitNumber, const QString &factoryOrderNumber);
    void searchbtnClick();
    // Shows the current search row on the details page.
    void ShowDetails();
    // The row's values for the card fields, in the order they are asked.
    QList<TVistaCardValue> CardValues() const;
    void SetHostCard(QWidget *card) { m_hostCard = card; }

    QTabWidget *pages = nullptr, *detailTabs = nullptr;
    QWidget *searchPage = nullptr, *detailsPage = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    QLineEdit *eb_dlrorderno_search = nullptr, *eb_vin_search = nullptr, *eb_orbit_search = nullptr,
              *eb_version_search = nullptr;
    QCheckBox *cbDeleted = nullptr, *cbUnpaired = nullptr;
    TZButton *btnSearch = nullptr, *btnDates = nullptr, *btnDetails = nullptr, *b_import = nullptr, *btnVISTAComp = nullptr,
             *btn_wltp = nullptr, *btnSendToActiveNcarRecord = nullptr, *btn_back = nullptr;
    TZcxGrid *gridSearch = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    QPlainTextEdit *mBuildDetails = nullptr, *mDetailBuildDetails = nullptr;
    QMap<QString, QLineEdit *> fields; // the details by their column names
    QMap<QString, QTableWidget *> sections;
    // The live data's order and WERS objects (version, dealer name, market), by member name.
    QMap<QString, QLineEdit *> interfaceFields;
    // The eCommerce data of the order: its sections and the customer and order fields.
    QMap<QString, QTableWidget *> ecommerce;
    QMap<QString, QLineEdit *> ecommerceFields;
    QPlainTextEdit *mMemberIds = nullptr;
    QWidget *ecommercePanel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;

private:
    void clearDetails();
    void loadInterfaceData();
    void loadEcommerceData();
    void filterFeatures();
    void btn_wltpClick();
    void btnSendToActiveNcarRecordClick();
    QString rowText(const QString &column) const;

    std::unique_ptr<TDataSource> dsSearch;
    QPointer<QWidget> m_hostCard;
    bool m_embedded = false;
    bool m_interface = false;
    bool m_ecommerce = false;
    QString m_entryId;
    int m_datePreset = -1;
    int m_previousPage = 0;
    QWidget *m_buildDetailsTab = nullptr;
};

void ShowVistaOtdQuery(const TVistaQuery &request);
void RegisterVistaOtdQuery();
