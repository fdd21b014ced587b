-- The VISTA query's demo records: one ORBIT number in two versions, a deleted record and
-- one paired with a deal card; the live VISTA interface answers for them.
INSERT INTO installed_interface (name, method) VALUES ('vista', ''), ('vista', 'get_vistaotd');

INSERT INTO vistaotd (vistaotd_id, orbitnumber, orderversion, vistastatus_id, status_date, documentdate, vin,
                      dealerordernumber, dealerorderdate, dealerordertype, dealerpriority, eocfeasibility,
                      receivingdealercode, allocateddealercode, deliverydealercode, statuscode, build_details,
                      buildscheduledate, etadate, gatereleasedate, compoundentrydate, wltp_fe_overall,
                      wltp_fe_low, wltp_co2_overall, wltp_co2_low, nedc_co2_combined, co2_source, deleted) VALUES
    (41991, 'ORB-41991', '1', 1, '2026-09-02 00:00:00', '2026-09-02 00:00:00', NULL, 'A4199', '2026-09-01 00:00:00',
     'A', '2', 'Y', 'HU10001', 'HU10001', 'HU10001', '100', 'KUGA ST-LINE X,2.5 PHEV,SOLAR SILVER', NULL, NULL, NULL,
     NULL, 1.4, 1.2, 32, 29, 30, 'W', NULL),
    (41992, 'ORB-41991', '2', 2, '2026-10-14 00:00:00', '2026-10-14 00:00:00', 'WF0FXXWPMFRA41992', 'A4199',
     '2026-09-01 00:00:00', 'A', '2', 'Y', 'HU10001', 'HU10001', 'HU10001', '400',
     'KUGA ST-LINE X,2.5 PHEV,SOLAR SILVER,TÉLI CSOMAG', '2026-10-20 00:00:00', '2026-11-25 00:00:00',
     '2026-11-02 00:00:00', NULL, 1.4, 1.2, 32, 29, 30, 'W', NULL),
    (41993, 'ORB-41993', '1', 1, '2026-08-10 00:00:00', '2026-08-10 00:00:00', NULL, 'A4200', '2026-08-09 00:00:00',
     'S', '3', 'N', 'HU10001', 'HU10001', 'HU10001', '100', 'PUMA TITANIUM,1.0 ECOBOOST', NULL, NULL, NULL, NULL,
     5.3, 6.1, 121, 138, 118, 'C', 'Y'),
    (41994, 'ORB-41994', '3', 3, '2026-11-30 00:00:00', '2026-11-30 00:00:00', 'WF0FXXWPMFRA41961', 'FOA2025004',
     '2025-06-02 00:00:00', 'A', '1', 'Y', 'HU10001', 'HU10001', 'HU10001', '700', 'KUGA 2.5 PHEV TITANIUM',
     '2025-07-14 00:00:00', '2025-09-01 00:00:00', '2025-08-10 00:00:00', '2025-08-20 00:00:00', 1.4, 1.3, 32, 30,
     31, 'W', NULL);

UPDATE vehicle_order SET orbitnumber = 'ORB-41994' WHERE vehicle_order_id = 16004 AND orbitnumber IS NULL;

-- The Ford eCommerce stand-in: the online order data of an ORBIT number as the service
-- answers them (a JSON document per order).
CREATE TABLE ford_emp_order (
    orbitnumber VARCHAR2(30) PRIMARY KEY,
    answer      CLOB NOT NULL
);
INSERT INTO installed_interface (name, method) VALUES ('ford_emp_Interface', ''),
    ('ford_emp_Interface', 'get_ecommerce_data');
INSERT INTO ford_emp_order (orbitnumber, answer) VALUES ('ORB-41991',
 '{"emp": [{"description": "Order channel", "value": "Online"}, {"description": "Reservation fee", "value": "50000 HUF"}],
   "properties": [{"PROPERTY_TYPE": "ADDRESS", "STATUS": "ACTIVE", "LINE1": "Fő utca 12.", "CITY": "Győr",
                   "POSTALCODE": "9021", "COUNTRYCODE": "HU", "USAGE": "HOME"}],
   "entries": [{"catalogid": "WAEGB-CTW", "brand": "Ford", "modelyear": "2026", "nameplate": "Kuga",
                "salesmarket": "HUN", "ID": "E1"}],
   "features": [{"entries_id": "E1", "family_code": "PAA", "code": "PN4DQ", "description": "Solar Silver"},
                {"entries_id": "E1", "family_code": "CPA", "code": "CPAAM", "description": "Téli csomag"}],
   "options": [{"price_category": "Extra", "field_name": "Szín", "option_value": "Solar Silver", "option_str": "350000"}],
   "customer": {"status": "ACTIVE", "name_first": "Anna", "name_last": "Szabó", "gender": "F", "bigbuyer": "N",
                "birthdate": "1984-03-11", "sincedate": "2026-08-30",
                "cusmemberiddetails": "{\"result\": {\"memberIds\": \"FM1001,FM1002\"}}"},
   "emp_obj": {"changetype": "NEW", "eventtype": "ORDER", "ordertype": "RETAIL", "channel": "WEB",
               "deliverymode": "DEALER", "processeddate": "2026-09-01",
               "payment_info": "{\"type\": \"CARD\", \"cardType\": \"VISA\", \"lastFourDigit\": \"4242\"}"}}');
