-- The manufacturer's EDIFACT files: the file types an imported version is of, the VISTA
-- order-to-delivery records of the vehicle orders with their equipment items, and
-- the manufacturer's vehicle invoices with their invoice lines, allowances and remarks.

CREATE TABLE edi_file_type (
    edi_file_type_id   INTEGER PRIMARY KEY,
    edi_file_type_code VARCHAR2(20) NOT NULL UNIQUE,
    edi_file_type_desc VARCHAR2(100)
);
INSERT INTO edi_file_type (edi_file_type_id, edi_file_type_code, edi_file_type_desc) VALUES
    (1, 'PARTSMFF', 'Cikkszámok / full'),
    (2, 'PARTSAMD', 'Cikkszámok / amendment'),
    (3, 'LABMAST', 'Munkaszámok'),
    (4, 'FCJMAST', 'FCJ számok'),
    (5, 'VISTAOTD', 'VISTA'),
    (6, 'PARTSBILL', 'Parts Billing Data'),
    (7, 'VEHICBILL', 'Vehicle Billing Data');
INSERT INTO qiro_sequences (name, value) VALUES ('EDI_VERSION_SEQ', 100000);

-- The VISTA record as the import writes it: each field of the message under its own name
-- (dates as dates, flags "Y" or empty), the ORBIT version, and the emission values.
ALTER TABLE vistaotd ADD COLUMN payment_term VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN availforlocator VARCHAR2(1);
ALTER TABLE vistaotd ADD COLUMN vehiclebuildplant VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN marketcode VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN allocateddealercode VARCHAR2(10);
ALTER TABLE vistaotd ADD COLUMN nscsalestype VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN nscsalescategory VARCHAR2(3);
ALTER TABLE vistaotd ADD COLUMN nscordersalestype VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN nscretailsalestype VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN nscvehiclecategory VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN dealerallocmonth VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN orc_osr_allocmonth VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN source_allocmonth VARCHAR2(2);
ALTER TABLE vistaotd ADD COLUMN equipment_codes CLOB;
ALTER TABLE vistaotd ADD COLUMN orbitdate DATE;
ALTER TABLE vistaotd ADD COLUMN orbitlastholdreason VARCHAR2(3);
ALTER TABLE vistaotd ADD COLUMN orbitlastholdenddate DATE;
ALTER TABLE vistaotd ADD COLUMN ordertype VARCHAR2(1);
ALTER TABLE vistaotd ADD COLUMN nscordernumber VARCHAR2(5);
ALTER TABLE vistaotd ADD COLUMN orderversiondate DATE;
ALTER TABLE vistaotd ADD COLUMN orderversion VARCHAR2(3);
ALTER TABLE vistaotd ADD COLUMN scheduleddate DATE;
ALTER TABLE vistaotd ADD COLUMN segmenteddate DATE;
ALTER TABLE vistaotd ADD COLUMN directdelivery VARCHAR2(1);
ALTER TABLE vistaotd ADD COLUMN marketcompoundcode VARCHAR2(3);
ALTER TABLE vistaotd ADD COLUMN destinationcode VARCHAR2(3);
ALTER TABLE vistaotd ADD COLUMN cvdbstatuscode VARCHAR2(3);
ALTER TABLE vistaotd ADD COLUMN cvdbstatusdate DATE;
ALTER TABLE vistaotd ADD COLUMN retailorderadviceprocdate DATE;
ALTER TABLE vistaotd ADD COLUMN retailcanceldate DATE;
ALTER TABLE vistaotd ADD COLUMN retailadvicereceipt VARCHAR2(1);
ALTER TABLE vistaotd ADD COLUMN svoindicator VARCHAR2(1);
ALTER TABLE vistaotd ADD COLUMN entity VARCHAR2(15);
ALTER TABLE vistaotd ADD COLUMN wltp_fe_overall NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_fe_low NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_fe_medium NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_fe_high NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_fe_extra_high NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_co2_overall NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_co2_low NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_co2_medium NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_co2_high NUMBER;
ALTER TABLE vistaotd ADD COLUMN wltp_co2_extra_high NUMBER;
ALTER TABLE vistaotd ADD COLUMN nedc_co2_combined NUMBER;
ALTER TABLE vistaotd ADD COLUMN nedc_co2_urban NUMBER;
ALTER TABLE vistaotd ADD COLUMN nedc_co2_extra_urban NUMBER;
-- "W" when the emission values are WLTP values, "C" when they come from the CO2 figures.
ALTER TABLE vistaotd ADD COLUMN co2_source VARCHAR2(1);
INSERT INTO qiro_sequences (name, value) VALUES ('VISTAOTD_SEQ', 100000);

-- The equipment items of the VISTA messages: a code and its definition text.
CREATE TABLE vistaspec (
    code   VARCHAR2(10) PRIMARY KEY,
    defstr VARCHAR2(20)
);

-- The manufacturer's vehicle invoices; the lines name their invoice by its date and number.
CREATE TABLE vehicle_billing (
    vehicle_billing_id            INTEGER PRIMARY KEY,
    invoicedate                   DATE,
    invoicenumber                 VARCHAR2(40),
    invoicetype                   VARCHAR2(10),
    invoicetypeprebilling         VARCHAR2(10),
    original_invoice_date         DATE,
    original_invoice_number       VARCHAR2(40),
    methodofpayment               VARCHAR2(10),
    salescategory                 VARCHAR2(10),
    invoicenumbersource           VARCHAR2(40),
    dealerordernumber             VARCHAR2(40),
    fordcompanywhichissuesinvoice VARCHAR2(40),
    receivingdealeriln            VARCHAR2(40),
    invoiceddealerforddealercode  VARCHAR2(20),
    currency                      VARCHAR2(3),
    rate                          NUMBER,
    vehiclekilowatt               NUMBER,
    vehicletypedescription        VARCHAR2(200),
    vehicleinvoicequantity        NUMBER,
    vehiclegatereleasedate        DATE,
    nscdeliverydate               DATE,
    subtotalvehicleoptions        NUMBER,
    vehicleretailprice            NUMBER,
    vehiclepurchaseaccountingval  NUMBER,
    vehicleidentificationnum      VARCHAR2(40),
    vehicleentitycode             VARCHAR2(40),
    totallineitemsamount          NUMBER,
    totalinvoiceamountinclvat     NUMBER,
    vatrate                       NUMBER,
    totalvatamountperrate         NUMBER,
    edi_version_id                INTEGER
);
CREATE INDEX vehicle_billing_invoice ON vehicle_billing (invoicedate, invoicenumber);
CREATE TABLE vehicle_billing_inv_line (
    vehicle_billing_inv_line_id INTEGER PRIMARY KEY,
    invoicedate                 DATE,
    invoicenumber               VARCHAR2(40),
    positionnumber              NUMBER,
    linetype                    VARCHAR2(10),
    optioncode                  VARCHAR2(40),
    description                 VARCHAR2(200),
    lineamount                  NUMBER,
    retailprice                 NUMBER,
    vatcode                     VARCHAR2(10),
    vatamount                   NUMBER,
    currency                    VARCHAR2(3),
    rate                        NUMBER
);
CREATE INDEX vehicle_billing_inv_line_invoice ON vehicle_billing_inv_line (invoicedate, invoicenumber);
CREATE TABLE vehicle_billing_ext_line (
    vehicle_billing_ext_line_id INTEGER PRIMARY KEY,
    invoicedate                 DATE,
    invoicenumber               VARCHAR2(40),
    code                        VARCHAR2(40),
    description                 VARCHAR2(200),
    amount                      NUMBER,
    vatcode                     VARCHAR2(10),
    vatamount                   NUMBER,
    allowanceindicator          VARCHAR2(10),
    currency                    VARCHAR2(3),
    rate                        NUMBER
);
CREATE INDEX vehicle_billing_ext_line_invoice ON vehicle_billing_ext_line (invoicedate, invoicenumber);
CREATE TABLE vehicle_billing_txt_line (
    vehicle_billing_txt_line_id INTEGER PRIMARY KEY,
    invoicedate                 DATE,
    invoicenumber               VARCHAR2(40),
    freetext                    VARCHAR2(2000)
);
CREATE INDEX vehicle_billing_txt_line_invoice ON vehicle_billing_txt_line (invoicedate, invoicenumber);
INSERT INTO qiro_sequences (name, value) VALUES
    ('VEHICLE_BILLING_SEQ', 100000), ('VEHICLE_BILLING_INV_LINE_SEQ', 100000),
    ('VEHICLE_BILLING_EXT_LINE_SEQ', 100000), ('VEHICLE_BILLING_TXT_LINE_SEQ', 100000);

-- The demo's VISTA record: a stock order of the Budapest dealer, built and on its way.
INSERT INTO vistaotd (vistaotd_id, orbitnumber, orderversion, vistastatus_id, status_date, documentdate, vin,
                      dealerordernumber, dealerorderdate, dealerordertype, dealerpriority, eocfeasibility,
                      receivingdealercode, allocateddealercode, deliverydealercode, statuscode, equipment_codes,
                      buildscheduledate, buildsegmenteddate, assemblyofflinedate, gatereleasedate, etadate,
                      etaweekenddate, orbitdate, wltp_fe_overall, wltp_co2_overall, co2_source) VALUES
    (1, 'ORB-25001', '2', 2, '2025-10-20 00:00:00', '2025-10-20 00:00:00', 'WF0XXXGCDX5R25001', 'A2501',
     '2025-08-12 00:00:00', 'S', '1', 'Y', 'HU10001', 'HU10001', 'HU10001', '400',
     'TITANIUM,5 AJTOS,1.0 ECOBOOST,MAGNETIC SZURKE', '2025-09-15 00:00:00', '2025-09-22 00:00:00',
     '2025-10-02 00:00:00', '2025-10-06 00:00:00', '2025-10-28 00:00:00', '2025-11-01 00:00:00',
     '2025-08-13 00:00:00', 5.6, 127, 'W');
