-- What happens to a repair order's checklist copy after the check: when and by whom it
-- was printed (finalised) and sent to the manufacturer's central reporting, with the
-- server job of the sending.
ALTER TABLE wkf_checklist ADD COLUMN finalize_date DATE;
ALTER TABLE wkf_checklist ADD COLUMN finalize_user INTEGER;
ALTER TABLE wkf_checklist ADD COLUMN export_date DATE;
ALTER TABLE wkf_checklist ADD COLUMN export_user INTEGER;
ALTER TABLE wkf_checklist ADD COLUMN export_job_id VARCHAR2(200);

-- The log of the central-reporting jobs: one line per event of a job, under the file
-- format the job log is filtered by. The stand-in reports nothing beyond this machine:
-- a sending is a job that finishes at once, its lines say what it would have sent.
CREATE TABLE fo_central_report_log (
    log_id      INTEGER PRIMARY KEY,
    job_id      VARCHAR2(200) NOT NULL,
    file_format VARCHAR2(60) NOT NULL,
    wkf_id      INTEGER,
    severity    VARCHAR2(1) NOT NULL, -- I information, E error
    line_text   VARCHAR2(2000) NOT NULL,
    created     DATE NOT NULL
);
CREATE INDEX fo_central_report_log_job ON fo_central_report_log (job_id);

-- Sending the checks to the maker's central reporting is on; the window offers it for
-- the FORD brand only.
INSERT OR IGNORE INTO system_params (code, params_type, flag, description)
VALUES ('send_checklist_to_ford', 'F', 'y', 'Checklisták feladása a Ford Central Reporting rendszerbe');

-- The demo FORD checklist names the reception's search and the repair order's button.
INSERT INTO checklist_master_data (checklist_id, key, value) VALUES
    (15301, 'FUNCTION_NAME', 'Interaktív munkafelvétel - Ford eCHECK'),
    (15301, 'FUNCTION_NAME_REPAIR_ORDER', 'Ford eCHECK');
