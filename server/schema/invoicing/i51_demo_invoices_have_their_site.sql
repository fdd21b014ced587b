-- Every invoice is issued or received at a site: the seed's invoices written without one
-- take the site of their prefix, else of their repair order, else the main site. Without a
-- site an invoice stayed out of its own site's lists and showed no site where other sites'
-- invoices are listed.
UPDATE invoice SET site_id = coalesce(
    (SELECT p.site_id FROM prefix p WHERE p.prefix_value = invoice.prefix AND p.site_id IS NOT NULL),
    (SELECT w.site_id FROM workform w WHERE w.wkf_id = invoice.wkf_id AND w.site_id IS NOT NULL),
    (SELECT min(s.site_id) FROM site s))
WHERE site_id IS NULL;
