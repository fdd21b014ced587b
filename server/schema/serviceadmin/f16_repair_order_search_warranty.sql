-- The repair-order search's warranty and campaign filters: whether the order's warranty
-- claim is closed and sent to the importer ("y" or empty, written by the warranty export),
-- each job's OWS claim status, and the service marketing campaigns linked to an order
-- (a deleted link is kept with its mark).
ALTER TABLE workform ADD COLUMN gwe_finalized_flag VARCHAR2(1);
ALTER TABLE workform ADD COLUMN gwe_export_flag VARCHAR2(1);
ALTER TABLE job ADD COLUMN ows_status_id INTEGER;

CREATE TABLE IF NOT EXISTS srv_marketing_campaign_lnk (
    lnk_id      INTEGER PRIMARY KEY,
    campaign_id INTEGER NOT NULL,
    wkf_id      INTEGER NOT NULL,
    deleted     VARCHAR2(1)
);

-- The insurer's bodywork order of the demo: its warranty part closed, not yet sent; the
-- complaint order's job waits on the importer; the first order came with the spring
-- campaign.
UPDATE workform SET gwe_finalized_flag = 'y' WHERE wkf_id = 14003;
UPDATE job SET ows_status_id = 1 WHERE job_id = 140021;
INSERT INTO srv_marketing_campaign_lnk (lnk_id, campaign_id, wkf_id, deleted) VALUES (14001, 1, 14001, NULL);
