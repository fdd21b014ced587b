-- The warranty claim data of a job as the job editor's claim tabs write them (Ford OWS
-- with its diagnostic code lists, Ford GWE, Mercedes, Hyundai; several columns serve more
-- than one manufacturer), and the BYD and XENTRY data of a job.
ALTER TABLE job ADD COLUMN warranty_code VARCHAR2(30);
ALTER TABLE job ADD COLUMN programcode VARCHAR2(20);
ALTER TABLE job ADD COLUMN campain_option VARCHAR2(20);
ALTER TABLE job ADD COLUMN acpcode VARCHAR2(20);
ALTER TABLE job ADD COLUMN condition_code VARCHAR2(10);
ALTER TABLE job ADD COLUMN complaintcode VARCHAR2(20);
ALTER TABLE job ADD COLUMN complaintdescription VARCHAR2(2000);
ALTER TABLE job ADD COLUMN appealreasoncode VARCHAR2(20);
ALTER TABLE job ADD COLUMN appealcomments VARCHAR2(2000);
ALTER TABLE job ADD COLUMN techniciannotes VARCHAR2(2000);
ALTER TABLE job ADD COLUMN manualreviewcode VARCHAR2(1);
ALTER TABLE job ADD COLUMN approval_codes VARCHAR2(100);
ALTER TABLE job ADD COLUMN prededefined_repair_code VARCHAR2(12);
ALTER TABLE job ADD COLUMN sparepartkm INTEGER;
ALTER TABLE job ADD COLUMN sparepartdate DATE;
ALTER TABLE job ADD COLUMN originalrepairorderno VARCHAR2(10);
ALTER TABLE job ADD COLUMN hold_at_pre_valid VARCHAR2(1);
ALTER TABLE job ADD COLUMN consequentaldamage VARCHAR2(1);
ALTER TABLE job ADD COLUMN one_item_guuar_request_code VARCHAR2(20);
ALTER TABLE job ADD COLUMN relateddamageindicator VARCHAR2(1);
ALTER TABLE job ADD COLUMN ford_ows_send_campaingn_items VARCHAR2(1);
ALTER TABLE job ADD COLUMN enginelightindicator VARCHAR2(1);
ALTER TABLE job ADD COLUMN koeocodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN koeccodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN koercodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN bodycodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN chassiscodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN undefineddiagnosticcodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN diagnosticcodes VARCHAR2(200);
ALTER TABLE job ADD COLUMN reqmeasurementorresults VARCHAR2(200);
ALTER TABLE job ADD COLUMN batterycodes VARCHAR2(40);
ALTER TABLE job ADD COLUMN replacedtiredotcode VARCHAR2(120);
ALTER TABLE job ADD COLUMN replacementtiredotcode VARCHAR2(120);
ALTER TABLE job ADD COLUMN naturecode VARCHAR2(3);
ALTER TABLE job ADD COLUMN causecode VARCHAR2(3);
ALTER TABLE job ADD COLUMN causal_art_number VARCHAR2(40);
ALTER TABLE job ADD COLUMN damage_description VARCHAR2(20);
ALTER TABLE job ADD COLUMN repair_type VARCHAR2(20);
ALTER TABLE job ADD COLUMN byd_order_no VARCHAR2(30);

-- A claim item of a job: the "A1" claim type (a change of a claim already sent) asks for
-- the sent claims of the job through the claim heads.
ALTER TABLE guar_temp_item ADD COLUMN job_id INTEGER;
CREATE VIEW guar_temp_head AS SELECT * FROM guar_temp;

-- Ford's OWS claim types the demo's warranty jobs choose from.
INSERT INTO code_list VALUES ('guar_claim_type', 13011, '11', 'Garanciális javítás', NULL);
INSERT INTO code_list VALUES ('guar_claim_type', 13021, '21', 'Alkatrész garancia', NULL);
INSERT INTO code_list VALUES ('guar_claim_type', 13031, '31', 'Kampány', NULL);
INSERT INTO code_list VALUES ('guar_claim_type', 13041, 'A1', 'Igény módosítás', NULL);
