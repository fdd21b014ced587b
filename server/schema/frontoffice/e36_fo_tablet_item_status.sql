-- Whether a proposal's price is the service menu's calculated price ('y') or one of its
-- own, by proposal; and the e-catalogue loads the tablet's item dialog starts, each a
-- background job of the adviser, kept until the dialog ends.
CREATE TABLE wkf_checklist_job_price (
    wkf_checklist_job_id INTEGER PRIMARY KEY,
    calculated_fcj_price VARCHAR2(1)
);
CREATE TABLE fo_ecat_job (
    ecat_job_id       INTEGER PRIMARY KEY,
    job_id            VARCHAR2(200) NOT NULL,
    vin               VARCHAR2(17),
    checklist_item_id INTEGER
);
