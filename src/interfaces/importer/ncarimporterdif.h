#pragma once
// A dealer's new-vehicle card beside the importer's card of the same vehicle (the
// importer's row carries IMPORTER_INDICATOR, the two share the factory order number): the
// comparison field by field and option by option, taking the importer's data over or no
// longer being warned of the differences, and the list of the dealer's cards that differ.
// The server decides whether two cards differ and copies the data; these windows show it.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxGrid;
class TZcxGridDBTableView;

class Tncar_importer_dif_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_importer_dif_frm(const QString &basicDataId, QWidget *owner = nullptr);
    ~Tncar_importer_dif_frm() override;

    // The compared texts: make, model, model year, equipment, body, engine type, chassis
    // number, engine number, colour; [0] the dealer's card, [1] the importer's.
    static constexpr int kTextPairs = 9;
    // The list prices: base, options (full less base), full; net and gross; dealer, importer.
    static constexpr int kPrices = 3;
    QLineEdit *eOwnOrderNumber = nullptr, *eFactoryOrderNumber = nullptr;
    QLineEdit *eText[kTextPairs][2] = {};
    QLineEdit *ePrice[kPrices][2][2] = {};
    // Series deleted, series added, extras deleted, extras added.
    QTabWidget *pcOptions = nullptr;
    TZcxGridDBTableView *tvOptions[4] = {};
    TZButton *btnClose = nullptr, *btnAccept = nullptr, *btnIgnore = nullptr;

    // False, told, when the card has no importer card to be compared with.
    bool LoadComparison();
    // The server copies the importer's data onto the dealer's card; the window closes.
    void btnAcceptClick();
    // Switches the warnings of this card's differences off or on again, at once.
    void btnIgnoreClick();
    bool Accepted() const { return m_accepted; }
    bool Ignored() const { return m_ignored; }
    QString ImporterId() const { return m_importerId; }

private:
    void SetIgnoreCaption();

    QString m_dealerId, m_importerId;
    bool m_ignored = false, m_accepted = false;
    std::unique_ptr<TZRpcClientDBQuery> qry_basic_datas;
    std::unique_ptr<TZRpcClientDBQuery> m_options[4];
    std::unique_ptr<TDataSource> m_sources[4];
};

// Compares the dealer's card with its importer card; silent: only a card that differs is
// shown and nothing is said otherwise. True when the user took the importer's data over.
bool CompareNcarWithImporterCard(QWidget *owner, const QString &basicDataId, bool silent);

class Tncar_alert_importer_dif_frm : public TZForm
{
    Q_OBJECT
public:
    // Null session: the application's.
    explicit Tncar_alert_importer_dif_frm(TZRpcClientDBSession *session, QWidget *owner = nullptr);
    ~Tncar_alert_importer_dif_frm() override;

    QLineEdit *cmbeUser = nullptr;
    QPushButton *btnUser = nullptr;
    QCheckBox *chkShowIgnored = nullptr;
    TZButton *btnSearch = nullptr, *btnExit = nullptr, *btnPrint = nullptr, *btnExport = nullptr, *btnView = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvGrid = nullptr;

    // The salesman filter: the user's name and id (0: every salesman).
    void SetSalesman(int userId);
    int SalesmanId() const { return m_userId; }
    void RefreshList();
    int RowCount() const;
    // Opens the current row's deal card.
    void btnViewClick();

private:
    void chooseUser();

    int m_userId = 0;
    std::unique_ptr<TZRpcClientDBQuery> qGrid;
    std::unique_ptr<TDataSource> m_source;
};

// The differing cards of the salesman (0: of all); opened from the deal card without its
// view button.
void ShowImporterDifAlertList(QWidget *owner, int userId, bool hideViewButton, TZRpcClientDBSession *session = nullptr);
int CountImporterDifCards(int userId, TZRpcClientDBSession *session = nullptr);
