-- A dimension that stands for the accounting title itself carries a mark: a title's own
-- posting lines cannot ask for it, so the title window leaves it out of its dimension list.
ALTER TABLE dimenzio_leiro ADD COLUMN jogcim VARCHAR2(1);
