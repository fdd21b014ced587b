-- The Iveco labour-time catalogue as its import fills it: the labour times, the models
-- (car types by their Iveco code), the VINs, the four-level labour-code tree with the
-- model of each last-level code, and the links of labour codes to car types that the
-- server rebuilds afterwards.
CREATE TABLE temp_iveco_labour (
    ind_tempi VARCHAR2(20) NOT NULL,
    descr_op  VARCHAR2(200),
    descr_os  VARCHAR2(200),
    tempo_uw  VARCHAR2(20)
);
CREATE TABLE cartype_search (
    pic_s VARCHAR2(20) NOT NULL,
    pic_p VARCHAR2(200)
);
ALTER TABLE iveco_vin ADD COLUMN vin VARCHAR2(30);
ALTER TABLE labour_codes ADD COLUMN iveco_pic_p VARCHAR2(20);
CREATE TABLE labour_cartype (
    lab_id     INTEGER NOT NULL,
    cartype_id INTEGER NOT NULL,
    PRIMARY KEY (lab_id, cartype_id)
);
CREATE TABLE fluid_type_code (
    code        VARCHAR2(20) NOT NULL,
    description VARCHAR2(200)
);
