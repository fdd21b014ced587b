#pragma once
// The workshop catalogues' choosers as the areas before the workshop reach them: the
// labour-code chooser, the labour category, skill, vehicle-type and fluid choosers, the
// service-menu job chooser and the quick-search lists. The workshop area fills the
// hooks at start-up; until it does, a call says "This function is not available in this
// version." with the area named, and answers as a cancelled choice.

#include <QString>

#include <functional>

// The labour-code chooser: in, the caller's codes, model, repair order, job and labour;
// out on OK, the chosen labour's codes, description, id, category and norm hours.
struct TLabourCodeRequest
{
    QString code;
    QString workItemCode;
    QString description;
    int modelId = 0;
    int repairOrderId = 0;
    int jobId = 0;
    int labourId = 0;
    int categoryId = 0;
    double hours = 0;
};

// The service-menu job chooser (see ChooseFcjMenuJob of the workshop).
struct TFcjMenuJobRequest
{
    int carTypeId = 0;
    QString vin;
    int fcjId = 0;
    QString code;
    double fixedPrice = 0;
    bool showCarTypeFilter = true;
    bool onlyOrigins45 = false;
    bool browseOnly = false;
    QString prefix;
};

// A quick-search list of a kind (see ShowQuickSearch of the workshop).
struct TQuickSearchRequest
{
    int kind = 0;
    QString searchText;
    int recordId = 0;
    int modelId = 0;
    QString code;
    QString workItemCode;
    QString description;
    bool alwaysShow = false;
    bool editMode = false;
};

class TWorkshopServices
{
public:
    static std::function<bool(TLabourCodeRequest &)> &LabourCodeHook();
    static bool ChooseLabourCode(TLabourCodeRequest &request);
    // The id chosen, else the current one.
    static std::function<int(int currentId, bool allowNew, bool allowModify)> &LabourCategoryHook();
    static int ChooseLabourCategory(int currentId, bool allowNew, bool allowModify);
    // The service categories as a chooser: the id chosen, else the current one.
    static std::function<int(int currentId)> &WorkTypeHook();
    static int ChooseWorkType(int currentId);
    static std::function<int(int currentId, bool allowNew, bool allowModify)> &LabourSkillHook();
    static int ChooseLabourSkill(int currentId, bool allowNew, bool allowModify);
    static std::function<int(int currentId, bool allowModify)> &CarTypeHook();
    static int ChooseCarType(int currentId, bool allowModify);
    static std::function<int(int fluidId, bool allowNew, bool allowModify)> &FluidHook();
    static int ChooseFluid(int fluidId, bool allowNew, bool allowModify);
    static std::function<bool(TFcjMenuJobRequest &)> &FcjMenuJobHook();
    static bool ChooseFcjMenuJob(TFcjMenuJobRequest &request);
    static std::function<bool(TQuickSearchRequest &)> &QuickSearchHook();
    static bool ShowQuickSearch(TQuickSearchRequest &request);
};
