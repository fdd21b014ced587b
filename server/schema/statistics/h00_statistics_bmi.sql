-- The BMI categories as the statistics read them: a booking category has a code that the
-- reports name it by; a new-vehicle model category is numbered by bmi_model_category,
-- has a code and may be exempt from linking, and its names are lingual. The earlier key
-- name still answers the deal card's queries. The outputs of the BMI statistics that the
-- reference server answers with seeded values are kept by procedure and output name.

ALTER TABLE car_bmi_book_category ADD COLUMN code VARCHAR2(20);
UPDATE car_bmi_book_category SET code = 'UJ' WHERE bmi_car_category = 1;
UPDATE car_bmi_book_category SET code = 'HASZN' WHERE bmi_car_category = 2;

ALTER TABLE ncar_bmi_model_category RENAME COLUMN bmi_model_category_id TO bmi_model_category;
ALTER TABLE ncar_bmi_model_category ADD COLUMN bmi_model_category_id INTEGER
    GENERATED ALWAYS AS (bmi_model_category) VIRTUAL;
ALTER TABLE ncar_bmi_model_category ADD COLUMN code VARCHAR2(20);
-- 'Y' for a category whose vehicles need no link to a booking category.
ALTER TABLE ncar_bmi_model_category ADD COLUMN not_need_link VARCHAR2(1);
UPDATE ncar_bmi_model_category SET code = 'M1' WHERE bmi_model_category = 1;
UPDATE ncar_bmi_model_category SET code = 'N1' WHERE bmi_model_category = 2;
UPDATE ncar_bmi_model_category SET code = 'N1T', not_need_link = 'Y' WHERE bmi_model_category = 3;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'NCAR_BMI_MODEL_CATEGORY', 1, bmi_model_category, NULL, description, NULL
    FROM ncar_bmi_model_category
    WHERE description IS NOT NULL;
INSERT INTO qiro_sequences (name, value) VALUES ('NCAR_BMI_MODEL_CATEGORY_SEQ', 100000);

CREATE TABLE bmi_seeded_output (
    procedure VARCHAR2(60) NOT NULL,
    output    VARCHAR2(60) NOT NULL,
    value     VARCHAR2(4000),
    PRIMARY KEY (procedure, output)
);
