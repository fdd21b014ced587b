#pragma once
// The small touch dialogs of the tablet check, built alike (the touch frame, big buttons
// that stay down): the customer's initial request, a denial reason, the body damage
// marks of a zone, the value chooser over a list with ticks (also the tyre storage's),
// and the tyre stock of a size. Each is made when opened and freed after.

#include "frontoffice/touch/touchdialog.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TDataSet;
class TZRpcClientDBDataset;

// The ticks of a touch list: a tap toggles the row's tick; a move of the focus by the user
// takes the tick from the row left to the row reached, and the tap that moved it counts
// once. The list's own choice of a first row when it takes the focus moves nothing.
class TTouchTickRows : public QObject
{
    Q_OBJECT
public:
    TTouchTickRows(QTableWidget *grid, std::function<bool(int)> ticked, std::function<void(int, bool)> setTicked,
                   QObject *parent);
    // After every change of a tick, and after a move (with the row reached).
    std::function<void(int row)> OnMoved;
    std::function<void()> OnChanged;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *m_grid;
    std::function<bool(int)> m_ticked;
    std::function<void(int, bool)> m_setTicked;
    bool m_userActed = false;
    bool m_focusJustMoved = false;
};

class TChecklist_tablet_ford_initreq_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit TChecklist_tablet_ford_initreq_frm(QWidget *owner = nullptr);

    TZButton *cb_regular = nullptr;     // "5xxxx  Regular Maintenance"
    TZButton *cb_maintenance59 = nullptr; // "59 karbantarás", never ticked by the user
    TZButton *cb_other = nullptr;       // "Egyéb szerviz igény (Egyéb FCJ)"
    QLabel *l_request = nullptr;
    QPlainTextEdit *e_request = nullptr;

    void OptionClick(TZButton *option);
    void e_requestClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TChecklist_tablet_ford_denial_rsns_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit TChecklist_tablet_ford_denial_rsns_frm(QWidget *owner = nullptr);

    QList<TZButton *> reasonButtons; // six
    QList<int> reasonIds;

    // The first six reasons (ID, DESCRIPTION) on the buttons; the rest are not offered.
    void FillReasons(TDataSet *reasons);
    void ReasonClick(TZButton *button);
};

class TChecklist_tablet_ford_bodychk_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit TChecklist_tablet_ford_bodychk_frm(QWidget *owner = nullptr);

    // Dents, paint damages, grille/mouldings, mirrors, glass, lamps, corrosion.
    QList<TZButton *> markButtons;

    void SetMarks(const QString &marks);
    QString Marks() const;
};

class Tchecklist_tablet_choose_value_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tchecklist_tablet_choose_value_frm(QWidget *owner = nullptr);

    QTableWidget *grid = nullptr;
    TZButton *b_delete = nullptr;

    // The rows (id, code, description, chk_box); the current id's row ticked.
    void Setup(TDataSet *values, int currentId, bool showCode);
    // The tick of a row, as the data set holds it.
    bool Ticked(int row) const;
    void ClearTicks();
    // The row remembered by the last focus move (-1: none).
    int rememberedRow = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTick(int row, bool on);
    void showRow(int row);
    TDataSet *m_values = nullptr;
    TTouchTickRows *m_ticks = nullptr;
};

class Tchecklist_tablet_ford_tyres_search_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tchecklist_tablet_ford_tyres_search_frm(QWidget *owner = nullptr);
    ~Tchecklist_tablet_ford_tyres_search_frm() override;

    TZButton *e_brand = nullptr, *e_size = nullptr, *e_type = nullptr;
    TZButton *b_search = nullptr;
    QTableWidget *grid = nullptr;

    int customerId = 0, brandId = 0, sizeId = 0, typeId = 0;
    std::unique_ptr<TZRpcClientDBDataset> tyres;

    void Search();
    // A box opens the value chooser over the module's list; on Done the search runs again.
    void ChooseFilter(TZButton *box, TDataSet *values, int &id);
    void UpdateDone();

private:
    bool m_doneHidden = false;
    TTouchTickRows *m_ticks = nullptr;
};

// True on Done with the three flags and the edited text.
bool EditInitialCustomerRequest(bool optionsVisible, bool &regularMaintenance, bool &maintenance59,
                                bool &otherService, QString &requestText);
// The chosen reason's id (0 when none) and text.
int ChooseDenialReason(QString &reasonText);
// True on Done with the rebuilt mark string.
bool EditBodyDamage(QString &marks);
// The value chooser; true on Done with the ticked row's id, code and description (0 and
// empty when none is ticked).
bool ChooseTabletValue(const QString &caption, int currentId, TDataSet *values, bool showCode, int &id, QString &code,
                       QString &description, QWidget *owner = nullptr);
struct TTabletValueChoice;
// The chooser as the front-office services call it (the request's fields in and out).
bool ChooseTabletValueFor(TTabletValueChoice &request);
// The tyres on stock of a size (brand and type start empty); true on Done.
bool ShowTyreStock(int customerId, int tyreBrandId, int tyreSizeId, int tyreTypeId, const QString &tyreBrand,
                   const QString &tyreSize, const QString &tyreType);
