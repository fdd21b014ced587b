-- The site's labour category for warranty labour: norm lines collected for warranty jobs
-- become work items in this category. Not set in the demo, so a warranty job's norms are
-- refused until it is set.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (13041, 100, 'guar_lab_cat', 'N', NULL, NULL, NULL, 'Garanciális munkadíj kategória');
-- How many typed characters of a job's description start its search by themselves
-- (not set: the search runs only from its button).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (13042, 100, 'auto_fcjsearch_char', 'N', NULL, NULL, NULL, 'Munka megnevezés keresése ennyi karakter után');

-- What the job search filters repair orders by: the note date, the damage number and
-- the vehicle's arrival (the arrival date the repair order keeps).
ALTER TABLE workform ADD COLUMN advice_date DATE;
ALTER TABLE workform ADD COLUMN damage_no VARCHAR2(30);
ALTER TABLE workform ADD COLUMN car_arrived DATE GENERATED ALWAYS AS (arrdate) VIRTUAL;
UPDATE workform SET advice_date = '2024-09-09 00:00:00', damage_no = 'KAR-2024-0913' WHERE wkf_id = 13001;
