#pragma once
// The workshop's code tables: labour categories (hourly rates with tax code, currency,
// booking title, statistical number and the sites they apply to), labour skills and
// the vehicle types of labour and service menus. Each list serves as a chooser too.

#include "masterdata/register/masterregister.h"

class QListWidget;
class QLineEdit;
class QLabel;
class QCheckBox;
class TZButton;

class Tlabour_category_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tlabour_category_frm(QWidget *owner = nullptr);
    // "Más telephelyek is": shown when the system has more than one site.
    QCheckBox *chk_other_sites = nullptr;
};

// The category dialog adds the booking title, the statistical number and the sites.
class Tlabour_category_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tlabour_category_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_book_code = nullptr;
    QLabel *l_book_name = nullptr;
    TZButton *b_book = nullptr;
    QLineEdit *e_ksh = nullptr;
    TZButton *b_ksh = nullptr;
    QListWidget *lb_sites = nullptr;
    TZButton *b_site_new = nullptr;
    TZButton *b_site_del = nullptr;

    int bookId = 0;
    int kshId = 0;

    // The booking-title chooser on the code typed (or held).
    void ChooseBookingTitle();
    void AddSite(int siteId);
    QList<int> SiteIds() const;
};

class Tlabour_skill_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tlabour_skill_frm(QWidget *owner = nullptr);
};

class Tvhc_fcj_car_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_fcj_car_type_frm(QWidget *owner = nullptr);
};

namespace qiro::workshop {
const qiro::masterdata::TRegisterDef &LabourCategoryRegister();
const qiro::masterdata::TRegisterDef &LabourSkillRegister();
const qiro::masterdata::TRegisterDef &CarTypeRegister();
} // namespace qiro::workshop

// The lists as choosers: the chosen id, the given one after Cancel.
int ChooseLabourCategory(int currentId, bool allowNew, bool allowModify, int reserved);
int ChooseLabourSkill(int currentId, bool allowNew, bool allowModify, int reserved);
int ChooseCarType(int currentId, int ignored, bool allowModify, int reserved);
