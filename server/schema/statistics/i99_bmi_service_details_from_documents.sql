-- The workshops' revenue and cost details and the parts revenue's workshop, voucher and
-- new-vehicle rows are read from the invoices, vouchers and bank items the reports count;
-- the kept rows that stood in for them are gone, so that no list shows a document the
-- report does not count.
DELETE FROM bmi_detail_item
WHERE family IN ('mech_revenue', 'body_revenue', 'mech_cost', 'body_cost', 'parts_revenue');
