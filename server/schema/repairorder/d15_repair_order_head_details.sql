-- The repair order's head beyond its base fields: the hand-over readings, the reception
-- extras (parts origin, eRECA check, EJK date, previous parts change, exchange car, the
-- regularly-maintained, extra-repair, Suzuki-Pro and XENTRY marks) and the price basis of
-- its internal vouchers with their surcharge, the overhead and the labour surcharge.
ALTER TABLE workform ADD COLUMN km_no_after_repair INTEGER;
ALTER TABLE workform ADD COLUMN engine_hours_start NUMBER(12,2);
ALTER TABLE workform ADD COLUMN engine_hours_end INTEGER;
ALTER TABLE workform ADD COLUMN benzin_after_repair VARCHAR2(40);
ALTER TABLE workform ADD COLUMN ereca_verify VARCHAR2(40);
ALTER TABLE workform ADD COLUMN part_origin VARCHAR2(40);
ALTER TABLE workform ADD COLUMN ejk_datuma DATE;
ALTER TABLE workform ADD COLUMN alk_csere_km INTEGER;
ALTER TABLE workform ADD COLUMN alk_csere_dat DATE;
ALTER TABLE workform ADD COLUMN csere_rendszam VARCHAR2(10);
ALTER TABLE workform ADD COLUMN cus_card_number VARCHAR2(1);
ALTER TABLE workform ADD COLUMN plus_job VARCHAR2(1);
ALTER TABLE workform ADD COLUMN suzuki_pro_logo VARCHAR2(1);
ALTER TABLE workform ADD COLUMN send_to_xentry VARCHAR2(1);
ALTER TABLE workform ADD COLUMN overhead_percent NUMBER(12,5);
ALTER TABLE workform ADD COLUMN labour_add_charge NUMBER(8,4);
ALTER TABLE workform ADD COLUMN labour_add_charge_id INTEGER;
ALTER TABLE workform ADD COLUMN serv_int_vou_multiplayer NUMBER(12,5);
ALTER TABLE workform ADD COLUMN intvoucher_listprice VARCHAR2(1);
ALTER TABLE workform ADD COLUMN serv_int_vou_akt_suppl_price VARCHAR2(1);

-- The names a brand gives the eight boxes of the reception check list, with the ids of
-- its check-list items; a brand without a row keeps the boxes' own names.
CREATE TABLE wkf_checklist_names_brand (
    brand_id INTEGER PRIMARY KEY,
    vhc_licence_name VARCHAR2(60), vhc_licence_id INTEGER,
    szervizfuzet_name VARCHAR2(60), szervizfuzet_id INTEGER,
    return_part_name VARCHAR2(60), return_part_id INTEGER,
    rent_car_name VARCHAR2(60), rent_car_id INTEGER,
    supply_to_home_name VARCHAR2(60), supply_to_home_id INTEGER,
    extra_guar_name VARCHAR2(60), extra_guar_id INTEGER,
    beszallitas_name VARCHAR2(60), beszallitas_id INTEGER,
    elozetes_vizsgalat_name VARCHAR2(60), elozetes_vizsgalat_id INTEGER
);

-- The voucher format's system type of a prefix ("F": the Ford format with its own data page).
ALTER TABLE prefix ADD COLUMN format_system_type VARCHAR2(1);
