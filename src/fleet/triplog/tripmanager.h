#pragma once
// The trip entry of one car ("Forgalom felvitel"): the car's trips in a date range, and a
// trip between two partners of the register on a date, over a distance, for a project. The
// server proposes the distance of a known route, a new trip starts where the last one
// ended, and trips on a settlement voucher stay locked until taken off it.

#include "fleet/projects/petrolcommon.h"
#include "fleet/projects/projects.h"

#include <QDate>

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class TDMTrafic;
class TGG_Project;

struct TTripPartner
{
    int id = 0;
    QString name, city, address, postcode;
};

class TFTripManager : public TPetrolForm
{
    Q_OBJECT
public:
    TFTripManager(QWidget *owner, int carId);
    ~TFTripManager() override;

    // 0 new, 1 browse, 2 edit.
    void SetTripMode(int mode);
    int TripMode() const { return m_mode; }
    void LoadTrips();
    void SetButtons();
    void LoadTripIntoEditor();
    bool ValidateTrip();
    void SaveClick();
    void DeleteClick(bool takeOffVoucher);
    void ProjectButtonClick();
    void CustomersClick();
    // Resolves a place edit's text against the partner list; false when none matches.
    bool ResolvePlace(QLineEdit *edit);
    void ProposeDistance(bool byPlace);
    void SetPlace(QLineEdit *edit, int partnerId);
    void SetThisMonth();

    int CarId;
    int TripId = -1;
    int FromId = 0, ToId = 0;
    bool DistanceFixed = false;
    QList<TTripPartner> Partners;
    TProject Project;

    QLabel *l_owner = nullptr, *l_plate = nullptr, *l_type = nullptr;
    QDateEdit *de_first = nullptr, *de_last = nullptr, *de_date = nullptr;
    QPushButton *b_month = nullptr, *b_refresh = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_unbiz = nullptr;
    QWidget *pnl_entry = nullptr, *pnl_places = nullptr;
    QLineEdit *e_from = nullptr, *e_to = nullptr, *e_project = nullptr;
    QLabel *l_fromaddr = nullptr, *l_toaddr = nullptr, *l_parent = nullptr, *l_status = nullptr;
    TZCustomNumEdit *e_dist = nullptr;
    QToolButton *b_project = nullptr;
    // The partners under the window while a place is entered.
    QTableWidget *grid_partners = nullptr;
    QPushButton *b_save = nullptr, *b_cancel = nullptr, *b_close = nullptr, *b_customers = nullptr,
                *b_projects = nullptr;

    // The partner chooser of "Ügyfelek karbantartása"; tests answer it.
    static std::function<void(QWidget *owner)> &CustomerMaintenance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LoadPartners();
    void ShowPartnerGrid(bool show);
    void FilterPartnerGrid(const QString &text);
    QLineEdit *m_lastPlace = nullptr;
    void EmptyEntry();
    const TTripPartner *PartnerById(int id) const;

    TDMTrafic *m_dm = nullptr;
    std::unique_ptr<TDMTrafic> m_ownDm;
    std::unique_ptr<TGG_Project> m_gate;
    int m_mode = 1;
};

} // namespace qiro::fleet
