#pragma once
// The tablet health check window: the vehicle and customer data, the initial request, the
// checklist's steps walked six items at a time, the tyres, body and authorisation pages,
// the repair proposals with the customer's decision on each and the projected invoice
// value of the agreed ones.

#include "frontoffice/checklists/tabletopen.h"
#include "frontoffice/core/tabletcheck.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TSignaturePad;
class Tchecklist_tablet_other_menu_frm;
struct TTabletOutput;

class TChecklist_tablet_ford_frm : public QDialog
{
    Q_OBJECT
public:
    explicit TChecklist_tablet_ford_frm(TTabletOpening &opening, QWidget *owner = nullptr);

    // Loads the copy's header, steps, items and proposals and shows page 1.
    void LoadChecklistDatas();
    void NextStep();
    void LastStep();
    // The item of a slot (1 to 6 the item rows, 7 to 11 the tyres and body items) tapped.
    void EditCheckItem(int slot);
    // The customer's initial request (the type-8 item), opened on entering page 2.
    void EditInitialRequestItem();
    // The decision picture chosen in a job's status cell: 0 agreed, 1 rejected, 2
    // deferred, 3 after tender.
    void ChangeJobDecision(int row, int picture);
    // The parts and hours of a job's service-menu code (none without a code).
    void LoadFCJDatas(int row);
    // A number of the steps picture tapped: 1 the first page, 2 to 8 their step's items.
    void JumpToStepNumber(int number);
    // Whether a number of the steps picture stands marked for the current page and step.
    bool StepNumberMarked(int number) const;
    qiro::frontoffice::TTabletHeaderSave HeaderSave() const;
    // False (with its message, on page 1) while the mileage is 0.
    bool CheckMileage();
    // Print and preview (told apart by the sender), and the report to central reporting.
    void btn_printClick();
    void btn_crClick();

    // The page inputs: a fuel line chosen, the date box of an item slot (rows 1 to 6, the
    // spare tyre 7) tapped, a body zone (1 to 13) tapped.
    void FuelClick(int line);
    void EditItemDate(int slot);
    void EditBodyZone(int zone);
    void b_tyre_stockClick();
    void b_store_tyresClick();
    // The settings window; a marked reload runs after it.
    void ShowSettings();
    // The checklist's items made again, asked first; refused while proposals exist.
    void ReloadChecklist();
    // A promotion's picture (downloaded once into the user's cache folder) shown in the
    // promotion window, then into the step's picture when one is given.
    void ShowPromotion(int discountHeadId, const QString &promoPicture, QPushButton *target);
    // The lines of the fuel levels setting.
    static QStringList FuelLines();

    int Page() const { return m_walk.page; }
    const QVariantMap &Header() const { return m_header; }
    const QString &FuelText() const { return m_fuelText; }
    Tchecklist_tablet_other_menu_frm *Settings() const { return m_settings; }

    QStackedWidget *pc_pages = nullptr;
    QPushButton *b_next = nullptr, *b_last = nullptr, *b_close = nullptr, *b_menu = nullptr,
                *b_keyboard = nullptr;
    QLabel *l_step = nullptr, *l_value = nullptr, *l_customer = nullptr, *l_vehicle = nullptr;
    // The projected value once more on the left side, under the parts.
    QLabel *l_value_left = nullptr;
    QLabel *l_text_logo = nullptr, *l_vehicle_dates = nullptr, *l_km = nullptr;
    QLabel *l_detail_header = nullptr, *l_list_header = nullptr, *l_mark_legend = nullptr;
    QWidget *p_left = nullptr, *p_steps = nullptr, *p_radio_key = nullptr;
    QLineEdit *e_km = nullptr, *e_radio = nullptr, *e_key = nullptr;
    QList<QPushButton *> fuelButtons;
    QList<QPushButton *> rowButtons; // the six item rows
    QList<QPushButton *> rowDates;   // their date boxes
    QList<QLineEdit *> depthBoxes;   // FL, FR, RL, RR, spare
    QPushButton *e_tyre_brand = nullptr, *e_tyre_size = nullptr, *e_tyre_type = nullptr;
    QPushButton *b_tyre_stock = nullptr, *b_store_tyres = nullptr;
    QLineEdit *e_tyre_memo = nullptr;
    QPushButton *b_spare_item = nullptr, *b_spare_date = nullptr, *b_tyres_item = nullptr,
                *b_tyres_damage_item = nullptr;
    QList<QPushButton *> bodyZones;
    QPushButton *b_body_item = nullptr, *b_corrosion_item = nullptr;
    TSignaturePad *sign_customer = nullptr, *sign_adviser = nullptr;
    QLabel *l_sign_date_customer = nullptr, *l_sign_date_adviser = nullptr;
    QList<QPushButton *> promoPictures;
    QTableWidget *tv_jobs = nullptr;
    QLabel *l_legend = nullptr;
    QTableWidget *tv_parts = nullptr; // the parts of the job tapped in the list
    QLabel *l_hours = nullptr;
    QList<QPushButton *> stepNumbers; // the eight numbers of the steps picture
    // The checklist's own pictures (hidden while it names none): the steps picture over the
    // built-in drawing of the steps and their numbers, the additional services and the tyres
    // in the same place, the body on its page, the maker's logo at the bottom.
    QWidget *p_step_layer = nullptr;
    QLabel *img_steps = nullptr, *img_additional_service = nullptr, *img_tyres = nullptr, *img_body = nullptr,
           *img_brand_logo = nullptr;
    QPushButton *btn_print = nullptr, *btn_pdf = nullptr, *btn_cr = nullptr; // on the authorisation page

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildVehiclePage();
    void buildItemPage();
    void buildTyresPage();
    void buildBodyPage();
    void buildSignaturePage();
    QPushButton *slotButton(QWidget *parent, int slot);
    void showLegend();
    void colourDepth(QLineEdit *box);
    void colourDepths();
    void chooseTyreValue(QPushButton *box, const QString &caption);
    void drawStoreTyres();
    void showBodyMarks();
    void loadStepPromotions();
    void stepLoaded(const qiro::frontoffice::TTabletWalk &before);
    void promoPictureClick(int index);
    void toggleKeyboard();
    QList<int> stepItemCounts() const;
    QList<QVariantMap> stepItems() const;
    void arrangePage();
    void showStepIndicator();
    // The pictures the copy's checklist names, from the session's picture buffer; a name
    // without its file keeps the window's own look.
    void showPictures(const QVariant &pictures);
    void fillItemRows();
    void fillJobs();
    void reloadJobs();
    // The item dialog for an item not yet on the repair order; the jobs reloaded after.
    void openItem(QVariantMap &item);
    void updateInvoiceValue();
    QString stateText(const QVariantMap &item) const;
    QVariantMap *allItem(int checklistItemId);
    TTabletOutput output();

    TTabletOpening &m_opening;
    qiro::frontoffice::TTabletWalk m_walk;
    QVariantMap m_header;
    QList<QVariantMap> m_steps, m_allItems, m_jobs, m_promos;
    // The job of each row of the job list (the list leaves out proposals without a name).
    QList<int> m_jobRows;
    QList<int> m_promoHeads; // the discount heads of the shown promotion pictures
    QString m_fuelText;
    Tchecklist_tablet_other_menu_frm *m_settings = nullptr;
    int m_slots[12] = {};
    // The per-user settings the window was opened with, written back when it closes.
    bool m_leftHidden = false, m_bottomHidden = false, m_frameHidden = false, m_radioVisible = false;
    bool m_filling = false;
};

// Opens the check of a repair order under the caption of the button that opened it; after
// the window has closed its header is saved and the locks it took are released.
// The promotion picture's file name of a discount head.
QString PromoPictureFileName(int discountHeadId);

void ShowTabletCheck(int workOrderId, const QString &caption, bool lockHeldByCaller);
