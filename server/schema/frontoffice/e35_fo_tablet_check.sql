-- What the tablet check keeps on a repair order's copy of a checklist: the tyres (type,
-- size with its text, brand, the five depths and a remark), the thirteen body zones'
-- marks, the fuel level and whether the tyres are stored.
ALTER TABLE wkf_checklist ADD COLUMN tyre_type_id INTEGER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_size_id INTEGER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_size_text VARCHAR2(100);
ALTER TABLE wkf_checklist ADD COLUMN tyre_brand_id INTEGER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_state_fl NUMBER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_state_fr NUMBER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_state_rl NUMBER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_state_rr NUMBER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_state_spare NUMBER;
ALTER TABLE wkf_checklist ADD COLUMN tyre_state_memo VARCHAR2(2000);
ALTER TABLE wkf_checklist ADD COLUMN body_conditions VARCHAR2(4000);
ALTER TABLE wkf_checklist ADD COLUMN fuel_level_str VARCHAR2(50);
ALTER TABLE wkf_checklist ADD COLUMN store_tyres_flg VARCHAR2(1);
