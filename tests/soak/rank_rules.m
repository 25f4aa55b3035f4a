function [ranks, fronts] = rank_rules(X, count)
  % Front numbers of the columns of X by the definition: front k is the first
  % front (front_rules) of the columns outside fronts 1..k-1. Whole fronts
  % are ranked until at least count columns are; the rest get intmax.
  N = columns(X);
  ranks = repmat(intmax("int32"), N, 1);
  left = 1:N;
  fronts = int32(0);
  while !isempty(left) && N - numel(left) < count
    fronts += 1;
    inFront = front_rules(X(:, left)) != -1;
    ranks(left(inFront)) = fronts;
    left = left(!inFront);
  end
end
