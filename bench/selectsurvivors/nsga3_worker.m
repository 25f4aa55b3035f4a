function nsga3_worker(out, seeds, methods, scale)
  % One process of selectsurvivors_table: the runs of `seeds`, one line
  % each in the file `out`.
  rows = nsga3_runs({"dtlz1", "dtlz2"}, [3 5 8 10], seeds, methods, scale);
  file = fopen(out, "w");
  for r = 1:size(rows, 1)
    fprintf(file, "%s\t%d\t%s\t%d\t%.17g\t%.17g\n", rows{r, :});
  end
  fclose(file);
end
