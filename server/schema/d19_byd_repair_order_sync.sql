-- What the BYD interface of the stand-in received of the repair orders: the whole order or
-- one job, sent or withdrawn, from which site.
CREATE TABLE byd_repair_order_sync (
    sync_id   INTEGER PRIMARY KEY,
    wkf_id    INTEGER NOT NULL,
    job_id    INTEGER,
    site_id   INTEGER,
    deleted   VARCHAR2(1),
    sent_date DATE
);
