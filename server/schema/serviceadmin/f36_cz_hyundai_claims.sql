-- The Czech Hyundai warranty claim of a job: the warranty data the importer's claim
-- file needs beside the claim type, the identification numbers of the claims per make,
-- and the claim files the stand-in of the importer received.
ALTER TABLE job_guar_datas ADD COLUMN naturecode VARCHAR2(3);
ALTER TABLE job_guar_datas ADD COLUMN sparepartdate DATE;
ALTER TABLE job_guar_datas ADD COLUMN sparepartkm INTEGER;
ALTER TABLE job_guar_datas ADD COLUMN causecode VARCHAR2(3);
ALTER TABLE job_guar_datas ADD COLUMN approval_codes VARCHAR2(100);
ALTER TABLE job_guar_datas ADD COLUMN causal_art_number VARCHAR2(40);
ALTER TABLE job_guar_datas ADD COLUMN originalrepairorderno VARCHAR2(10);
ALTER TABLE job_guar_datas ADD COLUMN sale_date DATE;

CREATE TABLE qwe_ident_number (
    brand_id    INTEGER PRIMARY KEY,
    last_number INTEGER NOT NULL
);
CREATE TABLE cz_hyundai_guarantee_sent (
    sent_id   INTEGER PRIMARY KEY,
    file_name VARCHAR2(255) NOT NULL,
    sent_date DATE,
    user_id   INTEGER
);
