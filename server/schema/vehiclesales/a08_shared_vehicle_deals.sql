-- The vehicle deal card's data on vehicle_order (new and used deals alike; the used
-- card's own name of the table is a synonym of it), reservations of a deal, and the
-- release approvals.

ALTER TABLE vehicle_order ADD COLUMN administrator_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN bmi_model_category VARCHAR2(20);
ALTER TABLE vehicle_order ADD COLUMN car_key_identificator VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN car_type_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN condition_surveying_date DATE;
ALTER TABLE vehicle_order ADD COLUMN condition_surveying_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN consign_action_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_export_fee_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_future_cost_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_insurance_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_officcharges_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_other_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_parking_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_registr_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN consign_transport_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN contract_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN customer_contact_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN decommissioning_flg VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN decommissioning_from DATE;
ALTER TABLE vehicle_order ADD COLUMN decommissioning_to DATE;
ALTER TABLE vehicle_order ADD COLUMN decommissioning_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN demo_factory_status_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN design_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN eloszerzodes_szama VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN employee_use_domain VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN employee_use_from DATE;
ALTER TABLE vehicle_order ADD COLUMN employee_use_purpose VARCHAR2(200);
ALTER TABLE vehicle_order ADD COLUMN employee_use_to DATE;
ALTER TABLE vehicle_order ADD COLUMN employee_use_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN expected_release_date DATE;
ALTER TABLE vehicle_order ADD COLUMN export_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN factory_status_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN financier_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN km_when_purchasing INTEGER;
ALTER TABLE vehicle_order ADD COLUMN km_when_selling INTEGER;
ALTER TABLE vehicle_order ADD COLUMN last_modification_date DATE;
ALTER TABLE vehicle_order ADD COLUMN last_modification_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN megjegyzes VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN model_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN model_year_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ncar_motortype_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ordering_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ordering_responsible_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN pdi_value NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN reg_vat_currency_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN reg_vat_currency_rate NUMBER(12,4);
ALTER TABLE vehicle_order ADD COLUMN related_order_number VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN release_date DATE;
ALTER TABLE vehicle_order ADD COLUMN salesman_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN sell_currency_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN sell_currency_rate NUMBER(12,4);
ALTER TABLE vehicle_order ADD COLUMN sell_tax_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN sell_tax_value NUMBER(8,4);
ALTER TABLE vehicle_order ADD COLUMN seller_contact_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN seller_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN stock_factory_status_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN usage_obligation VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN usage_obligation_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vegszerzodes_szama VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN acc_price_full_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN acc_price_full_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN deposit_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN list_price_base_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN list_price_base_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN list_price_full_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN list_price_full_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN options_list_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN options_list_price_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN purchase_price_full_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN reg_vat_price_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN reg_vat_price_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN sell_price_base_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN sell_price_base_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN sell_price_full_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN changed_by_sync VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN gk_round_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN release_approval_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN release_approval_memo VARCHAR2(2000);

-- Reservations of a deal in priority order (priority 0: deleted).
CREATE TABLE ncar_reserving (
    ncar_reserving_id  INTEGER PRIMARY KEY,
    ncar_basic_data_id VARCHAR2(40) NOT NULL,
    cus_id             INTEGER,
    usr_id             INTEGER,
    priority           INTEGER NOT NULL DEFAULT 1,
    date_from          DATE,
    date_to            DATE,
    memo               VARCHAR2(2000)
);
CREATE INDEX ncar_reserving_deal ON ncar_reserving (ncar_basic_data_id, priority);

CREATE TABLE ncar_release_approval (
    id              INTEGER PRIMARY KEY,
    approval_number VARCHAR2(40),
    create_date     DATE,
    create_usr_id   INTEGER,
    approval_date   DATE,
    approval_usr_id INTEGER
);
