-- Fields of the deal card that the card writes and reads back: the vehicle's registration
-- (BMI model) category by key with its names, and the deposit fixed at the pre-contract.
CREATE TABLE ncar_bmi_model_category (
    bmi_model_category_id INTEGER PRIMARY KEY,
    description           VARCHAR2(100),
    deleted               VARCHAR2(1)
);
INSERT INTO ncar_bmi_model_category (bmi_model_category_id, description) VALUES
    (1, 'M1 személygépkocsi'), (2, 'N1 kishaszonjármű'), (3, 'N1 tehergépkocsi (3,5 t alatt)');
ALTER TABLE car ADD COLUMN bmi_model_category INTEGER;
ALTER TABLE vehicle_order ADD COLUMN deposit_price_precontract_br NUMBER(16,4);
