-- Country-bound partner registers: counties, settlements, postcodes and forenames are
-- kept per country with a deleted mark; counties and forenames keep their names per
-- language in params_name. The older columns (domiciliation.domiciliation,
-- postcode.postcode) stay filled beside the new ones for the readers that use them.

ALTER TABLE county ADD COLUMN deleted VARCHAR2(1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('COUNTY', 2, 1, 'Budapest'), ('COUNTY', 2, 2, 'Győr-Moson-Sopron County'), ('COUNTY', 2, 3, 'Pest County');
INSERT INTO county (county_id, country_code_id, description, deleted) VALUES (4, 1, 'Komárom-Esztergom', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('COUNTY', 1, 4, 'Komárom-Esztergom');

ALTER TABLE domiciliation ADD COLUMN domiciliation_name VARCHAR2(60);
ALTER TABLE domiciliation ADD COLUMN country_code_id INTEGER;
UPDATE domiciliation SET domiciliation_name = domiciliation, country_code_id = 1;
INSERT INTO domiciliation (domiciliation_id, domiciliation, deleted, domiciliation_name, country_code_id)
VALUES (5, 'Tatabánya', NULL, 'Tatabánya', 1);

ALTER TABLE postcode ADD COLUMN zip_code VARCHAR2(10);
ALTER TABLE postcode ADD COLUMN street VARCHAR2(60);
UPDATE postcode SET zip_code = postcode;
-- A postcode whose settlement row is missing is still listed.
INSERT INTO postcode (postcode_id, postcode, domiciliation_id, country_code_id, county_id, deleted, zip_code)
VALUES (6, '1239', 99, 1, 1, NULL, '1239');

ALTER TABLE forename ADD COLUMN country_code_id INTEGER;
ALTER TABLE forename ADD COLUMN deleted VARCHAR2(1);
UPDATE forename SET country_code_id = 1;
