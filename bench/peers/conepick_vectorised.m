function picks = conepick_vectorised(objectives, directions, ideal, nadir, maxAngle)
  % Cone selection as an Octave user would write it from the selection
  % rules without the plug-in: normalisation, angles and distances
  % vectorised over the columns, the scan over a direction's candidates in
  % column order (each step depends on the current pick).
  [M, N] = size(objectives);
  normalised = (objectives - ideal(:)) ./ (nadir(:) - ideal(:));
  norms = sqrt(sum(normalised .^ 2, 1));
  picks = -ones(N, 1, "int32");
  for i = 1:N
    b = directions(:, i);
    normB = sqrt(sum(b .^ 2));
    cosine = (b' * normalised) ./ (norms * normB);
    cosine(abs(cosine) > 1) = NaN;   % acos would turn complex there
    candidates = find(maxAngle >= acos(cosine));
    if isempty(candidates)
      continue;
    end
    u = b / normB;
    inCone = normalised(:, candidates);
    distance = sqrt(sum(inCone .^ 2, 1) - (u' * inCone) .^ 2);
    pick = 1;
    for c = 2:numel(candidates)
      better = sum(objectives(:, candidates(pick)) > objectives(:, candidates(c)));
      if better == M || (better > 0 && distance(pick) > distance(c))
        pick = c;
      end
    end
    picks(i) = candidates(pick);
  end
end
