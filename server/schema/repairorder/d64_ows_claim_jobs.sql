-- A job of a Ford OWS warranty claim request as its editor writes it: the claim and
-- program codes, the approval and repair codes, the appeal, the previous part change and
-- the diagnostic code lists (comma lists, one column each).
ALTER TABLE guar_temp_job ADD COLUMN campaign_code VARCHAR2(120);
ALTER TABLE guar_temp_job ADD COLUMN programcode VARCHAR2(20);
ALTER TABLE guar_temp_job ADD COLUMN campain_option VARCHAR2(20);
ALTER TABLE guar_temp_job ADD COLUMN relateddamageindicator VARCHAR2(1);
ALTER TABLE guar_temp_job ADD COLUMN approval_codes VARCHAR2(100);
ALTER TABLE guar_temp_job ADD COLUMN prededefined_repair_code VARCHAR2(12);
ALTER TABLE guar_temp_job ADD COLUMN appealreasoncode VARCHAR2(20);
ALTER TABLE guar_temp_job ADD COLUMN appealcomments VARCHAR2(2000);
ALTER TABLE guar_temp_job ADD COLUMN techniciannotes VARCHAR2(2000);
ALTER TABLE guar_temp_job ADD COLUMN manualreviewcode VARCHAR2(1);
ALTER TABLE guar_temp_job ADD COLUMN hold_at_pre_valid VARCHAR2(1);
ALTER TABLE guar_temp_job ADD COLUMN sparepartdate DATE;
ALTER TABLE guar_temp_job ADD COLUMN sparepartkm INTEGER;
ALTER TABLE guar_temp_job ADD COLUMN originalrepairorderno VARCHAR2(20);
ALTER TABLE guar_temp_job ADD COLUMN enginelightindicator VARCHAR2(1);
ALTER TABLE guar_temp_job ADD COLUMN koeocodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN koeccodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN koercodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN bodycodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN chassiscodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN undefineddiagnosticcodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN diagnosticcodes VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN reqmeasurementorresults VARCHAR2(200);
ALTER TABLE guar_temp_job ADD COLUMN batterycodes VARCHAR2(40);
ALTER TABLE guar_temp_job ADD COLUMN replacedtiredotcode VARCHAR2(120);
ALTER TABLE guar_temp_job ADD COLUMN replacementtiredotcode VARCHAR2(120);
ALTER TABLE guar_temp_job ADD COLUMN prev_guar_temp_job_id INTEGER;
INSERT INTO qiro_sequences (name, value) VALUES ('GUAR_TEMP_JOB_SEQ', 100000);

