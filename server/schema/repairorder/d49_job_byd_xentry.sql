-- The BYD and Mercedes XENTRY dealer interfaces as the job editor uses them (the
-- manufacturers' systems stand in here): BYD's repair types by kind ("claim" for warranty
-- pay types, "repair" for the others), the VINs BYD takes no warranty claim for, the
-- attachments of a job that may go to BYD (uploaded or not), and XENTRY's job
-- classifications.
CREATE TABLE byd_repair_type (
    kind        VARCHAR2(10) NOT NULL,
    code        VARCHAR2(20) NOT NULL,
    description VARCHAR2(80),
    PRIMARY KEY (kind, code)
);
INSERT INTO byd_repair_type VALUES ('claim', 'SQWX', 'Garanciális javítás');
INSERT INTO byd_repair_type VALUES ('claim', 'SQWY', 'Jóindulatú garancia');
INSERT INTO byd_repair_type VALUES ('repair', 'PSM', 'Időszakos karbantartás');
INSERT INTO byd_repair_type VALUES ('repair', 'GRP', 'Általános javítás');

CREATE TABLE byd_no_warranty_vin (
    vin VARCHAR2(17) PRIMARY KEY
);

CREATE TABLE byd_job_attachment (
    job_id          INTEGER NOT NULL,
    file_name       VARCHAR2(200) NOT NULL,
    attachment_guid VARCHAR2(40),
    attachment_ext  VARCHAR2(10),
    attachment_dir  VARCHAR2(200),
    uploaded        VARCHAR2(1),
    PRIMARY KEY (job_id, file_name)
);

CREATE TABLE xentry_job_classification (
    code        VARCHAR2(20) PRIMARY KEY,
    description VARCHAR2(80)
);
INSERT INTO xentry_job_classification VALUES ('REPAIR', 'Javítás');
INSERT INTO xentry_job_classification VALUES ('MAINTENANCE', 'Karbantartás');
INSERT INTO xentry_job_classification VALUES ('WARRANTY', 'Garancia');
