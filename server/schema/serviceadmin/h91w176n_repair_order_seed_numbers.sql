-- Work forms that other areas' demo data made bare, for their own cases (an invoiced
-- repair order of the importer's sales report, the sales report's internal service and
-- new-vehicle orders, a merged car's old visit, a fleet car's service charged to its cost
-- centre, the dealer-data export's internal body repair, the service report export's
-- invoiced repair): the repair-order search lists them, so they carry a number of the
-- repair-order prefix and a state as every repair order does, closed or invoiced as
-- their case went. The numbers lie below the highest in use, so new orders number on as
-- before.
UPDATE workform SET wkf_prefix = 'MU', wkf_year = 2026, wkf_serial = 91 WHERE wkf_id = 7301 AND wkf_serial IS NULL;
UPDATE workform SET wkf_prefix = 'MU', wkf_year = 2023, wkf_serial = 91 WHERE wkf_id = 9026 AND wkf_serial IS NULL;
UPDATE workform SET wkf_prefix = 'MU', wkf_year = 2026, wkf_serial = 92 WHERE wkf_id = 35861 AND wkf_serial IS NULL;
UPDATE workform SET wkf_prefix = 'MU', wkf_year = 2026, wkf_serial = 93 WHERE wkf_id = 40501 AND wkf_serial IS NULL;

-- Invoiced: an invoice was made of the order. Closed: the others, done and booked.
UPDATE workform SET wkstat_id = CASE WHEN EXISTS (SELECT 1 FROM invoice i WHERE i.wkf_id = workform.wkf_id) THEN 12
                                     ELSE 9 END,
                    close_date = coalesce(close_date, visit_date, cre_date)
WHERE wkf_id IN (7301, 9026, 11801, 11802, 35861, 37221, 40501) AND wkstat_id IS NULL;
